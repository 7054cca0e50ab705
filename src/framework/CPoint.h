/*
 * A pair of 32-bit coordinates compared, added and subtracted component by component; nothing
 * checks for overflow, so results must fit.
 */
#pragma once

#include <cstdint>

// A point in integer client pixels.
struct CPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;

  friend constexpr bool operator==(CPoint, CPoint) = default;
  constexpr CPoint operator+(CPoint o) const { return {x + o.x, y + o.y}; }
  constexpr CPoint operator-(CPoint o) const { return {x - o.x, y - o.y}; }
  constexpr CPoint& operator+=(CPoint o) {
    x += o.x;
    y += o.y;
    return *this;
  }
};
