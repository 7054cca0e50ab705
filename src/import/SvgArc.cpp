/*
 * Turns elliptical arcs, given by their two end points, into cubic Bezier segments added to a
 * point list. AppendArc finds the ellipse's centre and the angle at each end, has SegmentsFor say
 * how many equal pieces the sweep needs at the size drawn, and appends three points per piece.
 * Ellipse builds a whole outline out of quarter arcs through the same path. No state is kept
 * between calls.
 */
#include "import/SvgArc.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace svg_arc {
namespace {

// The furthest a quarter circle's cubic strays from a unit circle; the
// error grows with the sixth power of the angle a segment spans.
constexpr double kQuarterError = 2.8e-4;
// Kept a little under the tolerance, for the rounding of what follows.
constexpr double kAimedError = kTolerance * 0.8;

// Solves error = radius * kQuarterError * (span / quarter)^6 for the span that meets kAimedError.
// At radius 1000 a quarter would stray 0.28, over the 0.2 aimed at, so the span shrinks to about
// 0.946 of a quarter and a quarter circle takes 2 segments.
int SegmentsFor(double sweepAngle, double radius) {
  const double quarter = std::numbers::pi / 2.0;
  double span = quarter;
  if (radius * kQuarterError > kAimedError)
    span = quarter * std::pow(kAimedError / (radius * kQuarterError), 1.0 / 6.0);
  // The small subtraction keeps rounding in the angle from costing an extra segment when the sweep
  // is a whole number of spans.
  const double segments = std::ceil(std::fabs(sweepAngle) / span - 1e-9);
  // Clamped while still a double, as a count beyond int's range could not be cast. The lower bound
  // keeps the caller from dividing by zero.
  return static_cast<int>(std::clamp(segments, 1.0, static_cast<double>(kMaxSegments)));
}

}  // namespace

void AppendArc(std::vector<QPointF>& points, QPointF from, const Arc& arc, QPointF to, double scale) {
  if (from == to) return;
  double rx = std::fabs(arc.rx);
  double ry = std::fabs(arc.ry);
  if (rx == 0.0 || ry == 0.0) {
    points.insert(points.end(), {from, to, to});
    return;
  }
  const double phi = arc.rotationDegrees * std::numbers::pi / 180.0;
  const double cosPhi = std::cos(phi);
  const double sinPhi = std::sin(phi);
  // The ends in the ellipse's own axes, about the chord's middle.
  const double hx = (from.x() - to.x()) / 2.0;
  const double hy = (from.y() - to.y()) / 2.0;
  const double x1 = cosPhi * hx + sinPhi * hy;
  const double y1 = -sinPhi * hx + cosPhi * hy;
  const double reach = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
  // Above 1, no ellipse of these radii touches both ends. Radii of 1 with ends 4 apart give a
  // reach of 4, so both become 2 and the chord is a diameter.
  if (reach > 1.0) {
    rx *= std::sqrt(reach);
    ry *= std::sqrt(reach);
  }
  const double rx2 = rx * rx;
  const double ry2 = ry * ry;
  const double denominator = rx2 * y1 * y1 + ry2 * x1 * x1;
  double coefficient = denominator > 0.0 ? std::sqrt(std::max(0.0, (rx2 * ry2 - denominator) / denominator)) : 0.0;
  // Two centres fit, one on each side of the chord; the flags choose between them through this
  // sign.
  if (arc.largeArc == arc.sweep) coefficient = -coefficient;
  const double cx1 = coefficient * rx * y1 / ry;
  const double cy1 = -coefficient * ry * x1 / rx;
  const double cx = cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2.0;
  const double cy = sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2.0;
  const double start = std::atan2((y1 - cy1) / ry, (x1 - cx1) / rx);
  double delta = std::atan2((-y1 - cy1) / ry, (-x1 - cx1) / rx) - start;
  // The difference of two atan2 results may have either sign, so a full turn is added or taken off
  // until it runs the way sweep asks.
  if (arc.sweep && delta < 0.0) delta += 2.0 * std::numbers::pi;
  if (!arc.sweep && delta > 0.0) delta -= 2.0 * std::numbers::pi;

  const auto at = [&](double t) {
    const double ex = rx * std::cos(t);
    const double ey = ry * std::sin(t);
    return QPointF(cx + cosPhi * ex - sinPhi * ey, cy + sinPhi * ex + cosPhi * ey);
  };
  const auto tangent = [&](double t) {
    const double ex = -rx * std::sin(t);
    const double ey = ry * std::cos(t);
    return QPointF(cosPhi * ex - sinPhi * ey, sinPhi * ex + cosPhi * ey);
  };
  const int segments = SegmentsFor(delta, std::max(rx, ry) * scale);
  const double step = delta / segments;
  // Has the sign of step, so handles follow the direction of travel; a quarter turn gives about
  // 0.5523.
  const double handle = 4.0 / 3.0 * std::tan(step / 4.0);
  for (int i = 0; i < segments; ++i) {
    const double a = start + step * i;
    const double b = start + step * (i + 1);
    // Ends on the given point itself, so rounding leaves no gap before the next segment.
    const QPointF end = i + 1 == segments ? to : at(b);
    points.push_back(at(a) + handle * tangent(a));
    points.push_back(end - handle * tangent(b));
    points.push_back(end);
  }
}

std::vector<QPointF> Ellipse(QPointF centre, double rx, double ry, double scale) {
  // Split into quarters because AppendArc draws nothing between equal ends.
  const std::vector<QPointF> ends{centre + QPointF(rx, 0.0), centre + QPointF(0.0, ry), centre - QPointF(rx, 0.0),
                                  centre - QPointF(0.0, ry), centre + QPointF(rx, 0.0)};
  std::vector<QPointF> points{ends.front()};
  for (std::size_t i = 1; i < ends.size(); ++i)
    AppendArc(points, ends[i - 1], Arc{rx, ry, 0.0, false, true}, ends[i], scale);
  return points;
}

}  // namespace svg_arc
