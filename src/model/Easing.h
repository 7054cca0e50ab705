#pragma once

#include <cstdint>

// How a tween moves between its two keyframes: the eased fraction every point
// and style value moves by, for the share of the span's frames gone by. The
// named curves are cubic powers; Custom is a cubic Bezier from (0, 0) to
// (1, 1) through the handles (x1, y1) and (x2, y2), read as y for a given x.
struct Easing {
  enum class Kind : std::int32_t { Linear, EaseIn, EaseOut, EaseInOut, Custom };

  // Handles' x must lie in 0..1 so that the curve is a function of x; y may
  // overshoot, within this much either side.
  static constexpr double kMaxHandleY = 10.0;

  Kind kind = Kind::Linear;
  double x1 = 0.0;
  double y1 = 0.0;
  double x2 = 1.0;
  double y2 = 1.0;

  // Handles are kept to millionths, so that their decimals in a file read
  // back the same.
  static Easing Custom(double x1, double y1, double x2, double y2);
  static bool IsValidHandles(double x1, double y1, double x2, double y2);

  // The eased fraction for t in 0..1; 0 and 1 map to themselves exactly.
  double Apply(double t) const;

  friend bool operator==(const Easing&, const Easing&) = default;
};
