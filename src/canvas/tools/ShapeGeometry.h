#pragma once

#include <vector>

#include "framework/CPoint.h"
#include "framework/CRect.h"

// The shapes the ellipse and rectangle tools draw, as the points of one
// closed path: four cubic segments whose last anchor lies on the first.
namespace shape_geometry {

// The standard handle length of a quarter ellipse made of one cubic
// segment, as a fraction of its radius.
inline constexpr double kEllipseHandleRatio = 0.5523;

// The box a drag from `press` to `now` spans, normalised (left <= right,
// top <= bottom) and within the coordinate range. `square` makes both sides
// the longer one, growing toward the mouse; `fromCentre` takes the press as
// the box's centre instead of a corner.
CRect DragBox(CPoint press, CPoint now, bool square, bool fromCentre);

// Starting at the top middle and going right (clockwise on screen), each
// point rounded to the nearest integer.
std::vector<CPoint> Ellipse(const CRect& box);
// From the top left corner clockwise; each side straight, its control points
// at the thirds as a pen click places them.
std::vector<CPoint> Rectangle(const CRect& box);

}  // namespace shape_geometry
