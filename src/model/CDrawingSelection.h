#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "model/CBezierPath.h"

// The selected points of every path of a drawing, kept sparse: only paths
// with a selection take room, so a snapshot costs what is selected, not
// what is drawn.
class CDrawingSelection {
 public:
  static CDrawingSelection Capture(const std::vector<CBezierPath>& paths);

  // Gives the paths the selection captured, on paths that hold none:
  // clearing what is selected now is the caller's part, since only it knows
  // which paths hold a selection without looking at every one.
  void ApplyTo(std::vector<CBezierPath>& paths) const;
  // Ascending indices of the paths that held a selection.
  std::vector<std::int32_t> Holders() const;

  std::size_t ByteSize() const;
  bool operator==(const CDrawingSelection&) const = default;

 private:
  std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> m_entries;
};
