#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "framework/CPoint.h"

// Where an edit of the paths changed the curves: boxes, in drawing units, of
// the points of every stretch of curve it took away or put in. A view widens
// them by what a stroke and its handles can colour and repaints only there.
// Made while the edit runs, from the points it touches, so that it costs what
// the edit changes, not what the drawing holds.
class CChangedCurves {
 public:
  struct Box {
    CPoint min;
    CPoint max;
  };

  // The segments holding points[first, end) of a path, and their
  // neighbours, whose joins with them change too; around the gap between
  // points first - 1 and first when the range is empty. Nothing for an
  // empty list.
  static std::optional<Box> SegmentsAround(const std::vector<CPoint>& points, std::size_t first, std::size_t end);

  // Points [first, end) of a path are about to change, or have just
  // changed; noted for both the list before and the list after.
  void AddSegmentsAround(const std::vector<CPoint>& points, std::size_t first, std::size_t end);
  // A whole path leaves the drawing or enters it.
  void AddPath(const std::vector<CPoint>& points);
  void Clear() { m_boxes.clear(); }

  const std::vector<Box>& Boxes() const { return m_boxes; }

 private:
  void Add(std::optional<Box> box);

  std::vector<Box> m_boxes;
};
