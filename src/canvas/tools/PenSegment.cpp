#include "canvas/tools/PenSegment.h"

#include <cstdint>
#include <limits>

namespace {

float Third(std::int32_t from, std::int32_t to) {
  // Widened: the difference of two 32-bit coordinates may not fit in 32 bits.
  return static_cast<float>(static_cast<double>(std::int64_t{to} - from) / 3.0);
}

// Truncates toward zero; a value beyond the 32-bit range is pinned to it
// instead of being undefined.
std::int32_t Truncate(float value) {
  constexpr float kLow = static_cast<float>(std::numeric_limits<std::int32_t>::min());
  constexpr float kHigh = 2147483520.0F;  // the largest float below 2^31
  if (!(value > kLow)) return std::numeric_limits<std::int32_t>::min();
  if (value > kHigh) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

}  // namespace

PenSegment PenSegment::Between(CPoint last, CPoint click) {
  const float tx = Third(last.x, click.x);
  const float ty = Third(last.y, click.y);
  const CPoint c1{Truncate(static_cast<float>(last.x) + tx), Truncate(static_cast<float>(last.y) + ty)};
  const CPoint c2{Truncate(static_cast<float>(click.x) - tx), Truncate(static_cast<float>(click.y) - ty)};
  return PenSegment{c1, c2, click};
}
