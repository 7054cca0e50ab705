/*
 * Builds affine maps as six coefficients, chains them and applies them to whole-unit points. The
 * maps stay in floating point throughout; only Apply rounds.
 */
#include "model/Affine.h"

#include <algorithm>
#include <cmath>

#include "model/CBezierPath.h"

Affine Affine::Translation(double dx, double dy) { return Affine{1.0, 0.0, 0.0, 1.0, dx, dy}; }

Affine Affine::ScalingAbout(double sx, double sy, double cx, double cy) {
  // The offset cancels what scaling does to the centre: sx = 2 and cx = 10 give -10, and 2 * 10 -
  // 10 is 10 again.
  return Affine{sx, 0.0, 0.0, sy, cx - sx * cx, cy - sy * cy};
}

Affine Affine::RotationAbout(double radians, double cx, double cy) {
  const double cos = std::cos(radians);
  const double sin = std::sin(radians);
  return Affine{cos, sin, -sin, cos, cx - cos * cx + sin * cy, cy - sin * cx - cos * cy};
}

Affine Affine::Then(const Affine& next) const {
  return Affine{next.a * a + next.c * b,         next.b * a + next.d * b,         next.a * c + next.c * d,
                next.b * c + next.d * d,         next.a * e + next.c * f + next.e, next.b * e + next.d * f + next.f};
}

CPoint Affine::Apply(CPoint point) const {
  const double x = point.x;
  const double y = point.y;
  const auto whole = [](double value) {
    constexpr double kLimit = CBezierPath::kMaxCoordinate;
    // A NaN from a degenerate map lands on the origin rather than anywhere undefined.
    if (std::isnan(value)) return std::int32_t{0};
    // Clamping comes before the cast, because converting a double outside the range of int32_t is
    // undefined.
    return static_cast<std::int32_t>(std::clamp(std::floor(value + 0.5), -kLimit, kLimit));
  };
  return CPoint{whole(X(x, y)), whole(Y(x, y))};
}
