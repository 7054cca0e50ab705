#pragma once

#include <QSize>

#include <cstdint>
#include <span>

#include "canvas/navigation/CViewTransform.h"
#include "framework/CRect.h"
#include "model/CBezierPath.h"

class QPainter;

// The whole canvas picture, independent of any widget, so the window, tests,
// benchmarks and thumbnails draw it the same way: a white area of the given
// size, every path in black in list order, the handles of the current path
// (when 0 <= currentPath < number of paths) above every curve, and the
// marquee (when present) above everything. All of it aliased.
//
// The view maps the drawing onto the picture: curves are stroked at their
// width in drawing units, scaled with the drawing, while handles and the
// marquee outline keep their sizes in pixels at every scale.
void PaintCanvas(QPainter& painter, QSize size, std::span<const CBezierPath> paths, std::int32_t currentPath,
                 const CRect& marquee, const CViewTransform& view = {});

// What PaintCanvas draws over the curves: the current path's handles and the
// marquee. For painters that bring the background and curves from elsewhere.
void PaintCanvasOverlay(QPainter& painter, std::span<const CBezierPath> paths, std::int32_t currentPath,
                        const CRect& marquee, const CViewTransform& view = {});

// Adds the view to the painter's world transform, for drawing in drawing units.
void ApplyView(QPainter& painter, const CViewTransform& view);
