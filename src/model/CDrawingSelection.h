#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/CBezierPath.h"

// The selected points of every path of a drawing, kept sparse: only paths
// with a selection take room, so a snapshot costs what is selected, not
// what is drawn.
class CDrawingSelection {
 public:
  static CDrawingSelection Capture(const std::vector<CBezierPath>& paths);

  // Gives every path exactly the selection captured; paths captured without
  // one, and paths the snapshot does not reach, end with none.
  void ApplyTo(std::vector<CBezierPath>& paths) const;

  std::size_t ByteSize() const;
  bool operator==(const CDrawingSelection&) const = default;

 private:
  std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> m_entries;
};
