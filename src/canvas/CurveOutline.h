#pragma once

#include <QPainterPath>
#include <QPen>

#include "model/CBezierPath.h"

class QPainter;

// The curve of a path as the canvas strokes it, and the same stroke taken
// apart: its outline, made once and filled on every later paint. Filling the
// outline covers exactly the pixels that stroking the curve covers, since a
// stroke is that outline filled; only the outline's making is saved.
namespace curve_outline {

// The black pen every path is stroked with.
const QPen& CurvePen();
// A curve shown so small that its width would be under a pixel is drawn one
// pixel wide instead, which an aliased stroke thinner than that would break
// into dashes or leave out.
const QPen& HairlinePen();
bool NeedsHairline(double scale);

// The path's whole segments as one chain of cubic curves; empty when the
// path has no segment.
QPainterPath Chain(const CBezierPath& path);

// The area CurvePen covers along Chain(path).
QPainterPath Outline(const CBezierPath& path);
void FillOutline(QPainter& painter, const QPainterPath& outline);

}  // namespace curve_outline
