#pragma once

#include <QPointF>

#include <vector>

// SVG's elliptical arcs as cubic Bezier segments, as the model holds every
// curve.
namespace svg_arc {

// How far, at most, a segment may stray from the arc, in drawing units.
inline constexpr double kTolerance = 0.25;
// A bound on the segments of one arc, whatever its size.
inline constexpr int kMaxSegments = 4096;

struct Arc {
  double rx = 0.0;
  double ry = 0.0;
  double rotationDegrees = 0.0;
  bool largeArc = false;
  bool sweep = false;
};

// Appends the segments (three points each) of the arc from `from` (already
// the last of points) to `to`, by the rules of SVG's implementation notes:
// equal ends draw nothing, a zero radius draws a straight segment, radii
// too small to reach are scaled up, negative radii count as positive.
// `scale` is the most the transform applied afterwards enlarges a length,
// so that the segments stay within kTolerance of the arc in drawing units.
void AppendArc(std::vector<QPointF>& points, QPointF from, const Arc& arc, QPointF to, double scale);

// A whole ellipse as four arcs from its rightmost point on (the way SVG
// starts circles and ellipses), the last point equal to the first.
std::vector<QPointF> Ellipse(QPointF centre, double rx, double ry, double scale);

}  // namespace svg_arc
