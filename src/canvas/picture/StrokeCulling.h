#pragma once

#include <QPainterPath>
#include <QRectF>

#include <cstddef>
#include <functional>

#include "framework/CPoint.h"
#include "model/CBezierPath.h"

class QPen;

// Which parts of a path can show in a visible rectangle, so that a paint of
// a huge drawing strokes only those. Everything here is in drawing
// coordinates; the visible rectangle is the part of the drawing the view
// shows, and the reach is how far from its curve a stroke can colour a
// pixel.
//
// Leaving a segment out cannot change a pixel in view: the pen colours
// nothing farther than the reach from the segment's curve, its flat caps and
// its joins included, so a segment whose curve stays farther than that from
// the view adds no pixel there, and neither do the joins at its two ends,
// whose spikes lie within the reach of those ends. The segments kept are
// stroked exactly as before, each one whole.
namespace stroke_culling {

// Room for rounding to pixel centres and for the toolkit's approximation of
// a stroke's outline.
inline constexpr double kRasterSlack = 2.0;

// The farthest a pixel coloured by the pen can lie from its curve: the width,
// or the miter spike of a sharp join, which the miter limit bounds. The
// limit counts as the canvas's at the least (canvas_style::kMiterLimit),
// even for a pen that still has the toolkit's smaller default.
double Reach(const QPen& pen);

// Whether the cubic segment p0 c1 c2 p3 can colour a pixel in visible.
bool SegmentMayShow(CPoint p0, CPoint c1, CPoint c2, CPoint p3, const QRectF& visible, double reach);

// The path's segments for which keep(first point index) answers true, as a
// chain like curve_outline::Chain: consecutive kept segments stay one
// subpath, so their joins stay; a gap starts a new subpath. A path that
// ends where it begins keeps the join there as long as its first and last
// segments are kept.
QPainterPath ChainOf(const CBezierPath& path, const std::function<bool(std::size_t)>& keep);

// The path's segments that may show, as a chain like curve_outline::Chain:
// consecutive kept segments stay one subpath, so their joins stay; a gap
// starts a new subpath. Empty when no segment may show.
QPainterPath VisibleChain(const CBezierPath& path, const QRectF& visible, double reach);

}  // namespace stroke_culling
