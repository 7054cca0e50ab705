#pragma once

#include <optional>
#include <span>

#include "canvas/navigation/CViewTransform.h"
#include "framework/CRect.h"
#include "model/CBezierPath.h"

// Where a drawing lies, for fitting it into the view and for the scroll bars.
namespace drawing_bounds {

// The smallest rectangle holding every point of every path, anchors and
// control points alike, edges inclusive; nothing when no path has a point.
// A curve never leaves the points that shape it, so this holds every curve.
std::optional<CRect> Of(std::span<const CBezierPath> paths);

// The smallest rectangle holding both; nothing when neither is there.
std::optional<CRect> United(const std::optional<CRect>& a, const std::optional<CRect>& b);

// The bounds widened by half a curve's width: all that painting the curves
// can cover, in drawing units.
CViewTransform::Area Painted(const CRect& bounds);

}  // namespace drawing_bounds
