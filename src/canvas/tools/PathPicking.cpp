/*
 * Answers questions about a path's drawn curve: whether a probe is on it, which path of a list is
 * topmost there, whether a rectangle touches it, and what its bounds are. The hit and touch tests
 * share one route: Flattened turns the cubics into a polyline, whose pieces and enclosed area are
 * then tested. CurveBounds works on the cubics themselves, so its box does not depend on how
 * finely they are cut. An empty path is neither hit nor touched.
 */
#include "canvas/tools/PathPicking.h"

#include <QLineF>
#include <QPointF>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace path_picking {

namespace {

QPointF Of(CPoint p) { return QPointF(p.x, p.y); }

QPointF BezierAt(const std::array<QPointF, 4>& c, double t) {
  const double s = 1.0 - t;
  // The weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
  return c[0] * (s * s * s) + c[1] * (3 * s * s * t) + c[2] * (3 * s * t * t) + c[3] * (t * t * t);
}

// The curve as a polyline; a closed path's line back to its first anchor included.
std::vector<QPointF> Flattened(const CBezierPath& path) {
  const std::vector<CPoint>& points = path.m_points;
  std::vector<QPointF> line;
  if (points.empty()) return line;
  // Room for the first point, the pieces of each segment and the closing point; 7 points are 2
  // segments.
  line.reserve(points.size() / 3 * kPiecesPerSegment + 2);
  line.push_back(Of(points.front()));
  for (std::size_t i = 0; i + 3 < points.size(); i += 3) {
    const std::array<QPointF, 4> c{Of(points[i]), Of(points[i + 1]), Of(points[i + 2]), Of(points[i + 3])};
    // Starts at 1 because the segment's first point is already in the line.
    for (int k = 1; k <= kPiecesPerSegment; ++k) line.push_back(BezierAt(c, static_cast<double>(k) / kPiecesPerSegment));
  }
  if (path.m_style.closed && line.size() > 1) line.push_back(line.front());
  return line;
}

double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double lengthSquared = QPointF::dotProduct(ab, ab);
  // The nearest place on the segment, held between its ends: for p (5, 3) and a segment from (0,
  // 0) to (10, 0), t is 0.5 and the distance 3. A segment of no length takes t = 0, which avoids a
  // division by zero.
  const double t = lengthSquared > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / lengthSquared, 0.0, 1.0) : 0.0;
  const QPointF off = p - (a + ab * t);
  return std::hypot(off.x(), off.y());
}

// Nonzero winding of the closed polyline around p.
bool Encloses(const std::vector<QPointF>& line, QPointF p) {
  int winding = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const QPointF a = line[i];
    // The wrap joins the last point to the first, so an open path's fill is tested as if closed.
    // If the line already ends on its first point, this edge has no length and counts nothing.
    const QPointF b = line[(i + 1) % line.size()];
    const double side = (b.x() - a.x()) * (p.y() - a.y()) - (p.x() - a.x()) * (b.y() - a.y());
    // Only one end of each edge includes p's height, so a corner exactly level with p is not
    // counted twice.
    if (a.y() <= p.y() && b.y() > p.y() && side > 0) ++winding;
    if (a.y() > p.y() && b.y() <= p.y() && side < 0) --winding;
  }
  return winding != 0;
}

// Liang-Barsky: whether the segment ab meets the closed rectangle.
bool SegmentMeets(QPointF a, QPointF b, const QRectF& r) {
  double t0 = 0.0;
  double t1 = 1.0;
  const double dx = b.x() - a.x();
  const double dy = b.y() - a.y();
  const std::array<double, 4> p{-dx, dx, -dy, dy};
  // Each pair of p and q stands for one side of the rectangle; a point at t is within that side
  // when p * t <= q.
  const std::array<double, 4> q{a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
  for (std::size_t i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      // The segment runs parallel to this side and lies outside it. A single point, passed as a
      // equal to b, is decided by this test alone.
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    // Negative p means entering, positive leaving. From (0, 5) to (10, 5), a rectangle from x = 4
    // to 6 at that height gives t0 = 0.4 and t1 = 0.6.
    if (p[i] < 0.0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  return true;
}

// The parameters in (0, 1) where one coordinate of the cubic turns.
void AddTurns(double p0, double p1, double p2, double p3, std::vector<double>& ts) {
  // The derivative's coefficients, divided by 3: a t^2 + b t + c.
  const double a = -p0 + 3 * p1 - 3 * p2 + p3;
  const double b = 2 * (p0 - 2 * p1 + p2);
  const double c = p1 - p0;
  const auto keep = [&ts](double t) {
    if (t > 0.0 && t < 1.0) ts.push_back(t);
  };
  // Without a squared term the derivative is a line with one root, or a constant with none to
  // keep.
  if (std::fabs(a) < 1e-12) {
    if (std::fabs(b) > 1e-12) keep(-c / b);
    return;
  }
  const double discriminant = b * b - 4 * a * c;
  if (discriminant < 0) return;
  const double root = std::sqrt(discriminant);
  keep((-b + root) / (2 * a));
  keep((-b - root) / (2 * a));
}

}  // namespace

bool IsUnder(const CBezierPath& path, const HitProbe& probe) {
  const std::vector<QPointF> line = Flattened(path);
  if (line.empty()) return false;
  const QPointF at(probe.x, probe.y);
  if (path.m_style.HasFill() && line.size() > 2 && Encloses(line, at)) return true;
  // Half the stroke lies on each side of the curve: a width of 6 and a probe reach of 4 hit at
  // less than 7.
  const double reach = probe.reach + (path.m_style.HasStroke() ? path.m_style.Width() / 2 : 0.0);
  if (line.size() == 1) return DistanceToSegment(at, line[0], line[0]) < reach;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (DistanceToSegment(at, line[i], line[i + 1]) < reach) return true;
  }
  return false;
}

std::int32_t TopmostAt(std::span<const CBezierPath> paths, const HitProbe& probe) {
  // Goes from the end because later paths lie on top.
  for (std::size_t i = paths.size(); i-- > 0;) {
    if (IsUnder(paths[i], probe)) return static_cast<std::int32_t>(i);
  }
  return -1;
}

bool Touches(const CBezierPath& path, const QRectF& rect) {
  const std::vector<QPointF> line = Flattened(path);
  if (line.empty()) return false;
  const QRectF box = rect.normalized();
  if (line.size() == 1) return SegmentMeets(line[0], line[0], box);
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (SegmentMeets(line[i], line[i + 1], box)) return true;
  }
  // Once no piece of a closed outline meets the rectangle, all of it lies on one side, so its
  // centre can stand for the rest.
  return path.m_style.HasFill() && line.size() > 2 && Encloses(line, box.center());
}

QRectF CurveBounds(const CBezierPath& path) {
  const std::vector<CPoint>& points = path.m_points;
  if (points.empty()) return {};
  double left = points.front().x;
  double right = left;
  double top = points.front().y;
  double bottom = top;
  const auto add = [&](QPointF p) {
    left = std::min(left, p.x());
    right = std::max(right, p.x());
    top = std::min(top, p.y());
    bottom = std::max(bottom, p.y());
  };
  std::vector<double> ts;
  for (std::size_t i = 0; i + 3 < points.size(); i += 3) {
    const std::array<QPointF, 4> c{Of(points[i]), Of(points[i + 1]), Of(points[i + 2]), Of(points[i + 3])};
    // c[0] is in the box already, as the path's first point or the previous segment's end.
    add(c[3]);
    ts.clear();
    AddTurns(c[0].x(), c[1].x(), c[2].x(), c[3].x(), ts);
    AddTurns(c[0].y(), c[1].y(), c[2].y(), c[3].y(), ts);
    // Control points may lie outside the curve, so only points on it are added: y values 0, 30,
    // 30, 0 turn at t = 0.5, where y is 22.5 and not 30.
    for (const double t : ts) add(BezierAt(c, t));
  }
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

}  // namespace path_picking
