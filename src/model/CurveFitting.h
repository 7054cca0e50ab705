#pragma once

#include <span>
#include <vector>

#include "framework/CPoint.h"

// Fitting a chain of cubic Bezier segments to a recorded freehand stroke.
//
// The stroke is cut at its corners (sharp turns, where the fitted chain gets
// an anchor whose two tangents differ), and each stretch between corners is
// fitted by least squares: chord-length parameters, Newton steps that move
// each point's parameter to its nearest place on the curve, and a split at
// the point fitted worst while the error stays above the tolerance.
//
// The bound: every recorded point lies within `tolerance + kRoundingSlack` of
// the curve at its parameter, and the curve between two consecutive recorded
// points keeps within that of the line joining them (checked at a few
// parameters between theirs). The anchors are recorded points themselves;
// the control points are rounded to whole units, which moves any point of a
// segment by at most half a unit's diagonal, kRoundingSlack.
namespace curve_fitting {

// Half the diagonal of one drawing unit.
inline constexpr double kRoundingSlack = 0.70710678118654752;
// A turn sharper than this, measured between the stroke's directions some
// tolerances before and after a point, makes that point a corner.
inline constexpr double kCornerTurnDegrees = 75.0;
// How far before and after a point the directions of a turn are taken, in
// tolerances: far enough that the jitter of a hand-held mouse is no corner.
inline constexpr double kCornerReach = 4.0;

// The fitted path as CBezierPath stores it (anchors at 0, 3, 6, ...): empty
// for no points, the one point for a stroke that never moved, otherwise 3n + 1
// points. Consecutive repeats of a point count once. `tolerance` is in drawing
// units; below kRoundingSlack the rounding dominates the bound.
std::vector<CPoint> Fit(std::span<const CPoint> recorded, double tolerance);

}  // namespace curve_fitting
