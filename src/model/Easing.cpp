#include "model/Easing.h"

#include <cmath>

namespace {

bool IsUnit(double v) { return v >= 0.0 && v <= 1.0; }

// One coordinate of the cubic from 0 to 1 with the handles' coordinates a and b.
double Cubic(double a, double b, double s) {
  const double u = 1.0 - s;
  return 3.0 * u * u * s * a + 3.0 * u * s * s * b + s * s * s;
}

double CubicSlope(double a, double b, double s) {
  const double u = 1.0 - s;
  return 3.0 * u * u * a + 6.0 * u * s * (b - a) + 3.0 * s * s * (1.0 - b);
}

// The curve's parameter where its x is t. With both handles' x in 0..1 the
// x coordinate never falls, so bisection always finds it; Newton's steps make
// it quick where the slope allows.
double ParameterAt(double x1, double x2, double t) {
  double s = t;
  for (int i = 0; i < 8; ++i) {
    const double error = Cubic(x1, x2, s) - t;
    if (std::abs(error) < 1e-12) return s;
    const double slope = CubicSlope(x1, x2, s);
    if (std::abs(slope) < 1e-9) break;
    s -= error / slope;
    if (!IsUnit(s)) break;
  }
  double low = 0.0;
  double high = 1.0;
  s = t;
  for (int i = 0; i < 60; ++i) {
    s = 0.5 * (low + high);
    (Cubic(x1, x2, s) < t ? low : high) = s;
  }
  return s;
}

}  // namespace

Easing Easing::Custom(double x1, double y1, double x2, double y2) {
  const auto kept = [](double v) { return std::round(v * 1e6) / 1e6; };
  return Easing{Kind::Custom, kept(x1), kept(y1), kept(x2), kept(y2)};
}

bool Easing::IsValidHandles(double x1, double y1, double x2, double y2) {
  const auto validY = [](double y) { return std::isfinite(y) && std::abs(y) <= kMaxHandleY; };
  return IsUnit(x1) && IsUnit(x2) && validY(y1) && validY(y2);
}

double Easing::Apply(double t) const {
  if (t <= 0.0) return 0.0;
  if (t >= 1.0) return 1.0;
  switch (kind) {
    case Kind::Linear:
      return t;
    case Kind::EaseIn:
      return t * t * t;
    case Kind::EaseOut: {
      const double u = 1.0 - t;
      return 1.0 - u * u * u;
    }
    case Kind::EaseInOut: {
      if (t < 0.5) return 4.0 * t * t * t;
      const double u = 2.0 - 2.0 * t;
      return 1.0 - u * u * u / 2.0;
    }
    case Kind::Custom:
      return Cubic(y1, y2, ParameterAt(x1, x2, t));
  }
  return t;
}
