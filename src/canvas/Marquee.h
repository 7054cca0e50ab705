#pragma once

#include <cstdint>

#include "framework/CRect.h"

// The range-selection marquee is a plain CRect whose left edge tells whether it
// is shown. (left, top) is where the range tool was pressed and (right, bottom)
// the latest drag point, so the rectangle is kept as dragged, not normalised.
namespace marquee {

inline constexpr std::int32_t kNone = -10000;

constexpr CRect Absent() { return CRect{kNone, kNone, kNone, kNone}; }
// Only the left edge is looked at; the other three may hold anything.
constexpr bool IsPresent(const CRect& rect) { return rect.left > kNone; }
constexpr CRect At(std::int32_t x, std::int32_t y) { return CRect{x, y, x, y}; }

}  // namespace marquee
