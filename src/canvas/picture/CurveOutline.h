#pragma once

#include <QPainterPath>
#include <QPen>
#include <QRectF>

#include "model/CBezierPath.h"

class QPainter;

// The curve of a path as the canvas strokes it, and the same stroke taken
// apart: its outline, made once and filled on every later paint. Filling the
// outline covers exactly the pixels that stroking the curve covers, since a
// stroke is that outline filled; only the outline's making is saved.
namespace curve_outline {

// The black pen every path is stroked with.
const QPen& CurvePen();
// A curve shown so small that its width would be a pixel or less is drawn
// one pixel wide instead, which an aliased stroke thinner than that would
// break into dashes or leave out.
const QPen& HairlinePen();
bool NeedsHairline(double scale);

// How far from its curve CurvePen can colour a pixel.
double Reach();

// Strokes a chain with CurvePen, as the canvas strokes every path.
void StrokeChain(QPainter& painter, const QPainterPath& chain);

// The path's whole segments as one chain of cubic curves; empty when the
// path has no segment.
QPainterPath Chain(const CBezierPath& path);

// The part of the drawing the painter's device shows, within its clip when
// it has one, with a little room around it, in the painter's own (drawing)
// coordinates; unbounded when its transform cannot be undone.
QRectF VisibleArea(const QPainter& painter);

// Chain(path) without the segments whose stroke cannot reach `visible`.
// Stroking it colours the same pixels in `visible` as stroking the whole
// chain, at a cost and size in proportion to what shows.
QPainterPath VisibleChain(const CBezierPath& path, const QRectF& visible);

// The area CurvePen covers along a chain.
QPainterPath OutlineOf(const QPainterPath& chain);
void FillOutline(QPainter& painter, const QPainterPath& outline);

}  // namespace curve_outline
