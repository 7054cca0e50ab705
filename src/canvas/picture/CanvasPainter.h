#pragma once

#include <QSize>

#include <cstdint>
#include <span>

#include "canvas/navigation/CViewTransform.h"
#include "canvas/picture/CanvasBackdrop.h"
#include "framework/CRect.h"
#include "model/CBezierPath.h"

class QPainter;

// The whole canvas picture, independent of any widget, so the window, tests,
// benchmarks and thumbnails draw it the same way: a white area of the given
// size, every path as its style says in list order, the handles of the
// current path (when 0 <= currentPath < number of paths) above every curve,
// and the marquee (when present) above everything. The curves are smoothed
// when `antialias` is set; handles and marquee are always aliased.
//
// The view maps the drawing onto the picture: curves are stroked at their
// width in drawing units, scaled with the drawing, while handles and the
// marquee outline keep their sizes in pixels at every scale.
void PaintCanvas(QPainter& painter, QSize size, std::span<const CBezierPath> paths, std::int32_t currentPath,
                 const CRect& marquee, const CViewTransform& view = {}, bool antialias = false);

// What PaintCanvas draws over the curves: the current path's handles and the
// marquee. For painters that bring the background and curves from elsewhere.
void PaintCanvasOverlay(QPainter& painter, std::span<const CBezierPath> paths, std::int32_t currentPath,
                        const CRect& marquee, const CViewTransform& view = {});

// A whole frame in the order its layers lie: the white background, the
// onion skin's tinted drawings, the layers below the edited one, the edited
// drawing at its layer's opacity (unless hidden), the layers above, then the
// current path's handles and the marquee; styled curves smoothed as
// `backdrop.antialias` says. The plain painter of every frame, black or not,
// which the canvas picture's kept images reproduce.
void PaintCanvasFrame(QPainter& painter, QSize size, std::span<const CBezierPath> paths, std::int32_t currentPath,
                      const CRect& marquee, const CViewTransform& view, const CanvasBackdrop& backdrop);
// Its two halves: up to the layers below the edited one, and the rest.
void PaintCanvasBelow(QPainter& painter, QSize size, const CViewTransform& view, const CanvasBackdrop& backdrop);
void PaintCanvasAbove(QPainter& painter, std::span<const CBezierPath> paths, std::int32_t currentPath,
                      const CRect& marquee, const CViewTransform& view, const CanvasBackdrop& backdrop);

// Adds the view to the painter's world transform, for drawing in drawing units.
void ApplyView(QPainter& painter, const CViewTransform& view);
