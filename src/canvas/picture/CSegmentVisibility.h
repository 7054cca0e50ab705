#pragma once

#include <QPainterPath>
#include <QRectF>

#include <vector>

#include "framework/CPoint.h"
#include "model/CBezierPath.h"

// stroke_culling::VisibleChain for a path that is painted again and again
// while a few of its points move, as the current path is during a drag:
// the answer for each segment is kept and asked again only for segments
// whose points changed, so a repaint of a huge path costs a comparison of
// its points rather than a test of every segment.
class CSegmentVisibility {
 public:
  QPainterPath VisibleChain(const CBezierPath& path, const QRectF& visible, double reach);

 private:
  QRectF m_visible;
  double m_reach = 0;
  std::vector<CPoint> m_points;
  std::vector<bool> m_shows;  // by segment
};
