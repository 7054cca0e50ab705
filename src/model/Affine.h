#pragma once

#include "framework/CPoint.h"

// An affine map of the drawing plane: x' = a x + c y + e, y' = b x + d y + f.
// A gesture that moves, scales or rotates whole paths is one of these,
// made afresh at every step from where the gesture started and applied to
// the points the paths had then, so that rounding to whole units happens
// once per point and gesture and repeated steps never drift.
struct Affine {
  double a = 1.0;
  double b = 0.0;
  double c = 0.0;
  double d = 1.0;
  double e = 0.0;
  double f = 0.0;

  static Affine Translation(double dx, double dy);
  // Scales by (sx, sy) keeping (cx, cy) where it is.
  static Affine ScalingAbout(double sx, double sy, double cx, double cy);
  // Turns by `radians` about (cx, cy); positive turns go from +x towards +y,
  // which on the screen (y down) is clockwise.
  static Affine RotationAbout(double radians, double cx, double cy);

  // This map, then `next`.
  Affine Then(const Affine& next) const;

  double X(double x, double y) const { return a * x + c * y + e; }
  double Y(double x, double y) const { return b * x + d * y + f; }
  // The image of the point rounded to the nearest whole unit (halves
  // upwards, alike on both sides of zero, so a translation moves every point
  // by the same amount) and kept within the coordinate range.
  CPoint Apply(CPoint point) const;

  friend bool operator==(const Affine&, const Affine&) = default;
};
