/*
 * Counts and bounds the selected points in one pass over the paths, then adds the frame figures.
 */
#include "model/InfoFigures.h"

#include <algorithm>

InfoFigures InfoFigures::Of(const std::vector<CBezierPath>& paths, std::int32_t frame, std::int32_t frameCount,
                            FrameRate rate) {
  InfoFigures figures;
  for (const CBezierPath& path : paths) {
    for (const std::int32_t index : path.m_selected) {
      // An index outside the path's points is neither counted nor allowed to stretch the bounds.
      if (index < 0 || static_cast<std::size_t>(index) >= path.m_points.size()) continue;
      const CPoint& point = path.m_points[static_cast<std::size_t>(index)];
      ++figures.selectedPoints;
      if (!figures.selectionBounds) {
        // Starting from the first point, not from zeros, keeps the origin out of the bounds.
        figures.selectionBounds = CRect{point.x, point.y, point.x, point.y};
        continue;
      }
      CRect& bounds = *figures.selectionBounds;
      bounds = {std::min(bounds.left, point.x), std::min(bounds.top, point.y), std::max(bounds.right, point.x),
                std::max(bounds.bottom, point.y)};
    }
  }
  figures.frame = frame;
  figures.frameCount = frameCount;
  figures.seconds = SecondsAt(frame, rate);
  return figures;
}
