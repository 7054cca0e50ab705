#pragma once

#include "framework/CPoint.h"

// The segment a pen click appends: control points at one third and two thirds
// of the way from the path's last point to the click, so it starts out straight.
struct PenSegment {
  CPoint c1;
  CPoint c2;
  CPoint end;

  friend constexpr bool operator==(const PenSegment&, const PenSegment&) = default;

  // The thirds are taken in double, kept as float, added to the integer
  // coordinates in float and truncated toward zero, so drawings keep the exact
  // control points users have always got, negative coordinates included.
  static PenSegment Between(CPoint last, CPoint click);
};
