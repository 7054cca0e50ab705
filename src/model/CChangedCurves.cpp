#include "model/CChangedCurves.h"

#include <algorithm>

namespace {

// The box of points[first..last], both within the list.
CChangedCurves::Box BoxOf(const std::vector<CPoint>& points, std::size_t first, std::size_t last) {
  CPoint min = points[first];
  CPoint max = points[first];
  for (std::size_t i = first + 1; i <= last; ++i) {
    min = CPoint{std::min(min.x, points[i].x), std::min(min.y, points[i].y)};
    max = CPoint{std::max(max.x, points[i].x), std::max(max.y, points[i].y)};
  }
  return {min, max};
}

}  // namespace

std::optional<CChangedCurves::Box> CChangedCurves::SegmentsAround(const std::vector<CPoint>& points,
                                                                   std::size_t first, std::size_t end) {
  if (points.empty()) return std::nullopt;
  std::size_t low = first > 0 && end <= first ? first - 1 : first;
  std::size_t high = std::max(first, end > 0 ? end - 1 : 0);
  // From the start of the segment before the one holding `low` to the end
  // of the segment after the one holding `high`.
  low = low / 3 * 3;
  low = low >= 3 ? low - 3 : 0;
  high = high / 3 * 3 + 3;
  const std::size_t last = points.size() - 1;
  return BoxOf(points, std::min(low, last), std::min(high, last));
}

void CChangedCurves::AddSegmentsAround(const std::vector<CPoint>& points, std::size_t first, std::size_t end) {
  Add(SegmentsAround(points, first, end));
}

void CChangedCurves::AddPath(const std::vector<CPoint>& points) {
  if (!points.empty()) Add(BoxOf(points, 0, points.size() - 1));
}

void CChangedCurves::Add(std::optional<Box> box) {
  if (box) m_boxes.push_back(*box);
}
