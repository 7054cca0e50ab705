/*
 * Builds the chain of those cubic segments of a path that may show in the visible area. Points,
 * area, reach and verdicts of the last call are kept, so while area and reach stay the same, only
 * segments whose four points differ are tested again.
 */
#include "canvas/CSegmentVisibility.h"

#include <algorithm>

#include "canvas/StrokeCulling.h"

QPainterPath CSegmentVisibility::VisibleChain(const CBezierPath& path, const QRectF& visible, double reach) {
  const std::vector<CPoint>& p = path.m_points;
  const bool sameView = visible == m_visible && reach == m_reach;
  const std::size_t segments = p.size() >= 4 ? (p.size() - 1) / 3 : 0;
  std::vector<bool> shows(segments);
  for (std::size_t s = 0; s < segments; ++s) {
    const std::size_t i = 3 * s;
    // Segments are matched by index, so a point inserted early makes the shifted ones after it be
    // tested anew.
    const bool known = sameView && s < m_shows.size() && i + 3 < m_points.size() &&
                       std::equal(p.begin() + static_cast<std::ptrdiff_t>(i), p.begin() + static_cast<std::ptrdiff_t>(i + 4),
                                  m_points.begin() + static_cast<std::ptrdiff_t>(i));
    shows[s] = known ? m_shows[s] : stroke_culling::SegmentMayShow(p[i], p[i + 1], p[i + 2], p[i + 3], visible, reach);
  }
  m_visible = visible;
  m_reach = reach;
  m_points = p;
  m_shows = std::move(shows);
  // Reads the verdicts just stored, so m_shows must be replaced first; points 3 to 5 map to
  // segment 1.
  return stroke_culling::ChainOf(path, [this](std::size_t i) { return m_shows[i / 3]; });
}
