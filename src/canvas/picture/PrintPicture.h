#pragma once

#include <QRect>
#include <QRectF>
#include <QSizeF>

#include <span>

#include "canvas/CanvasStyle.h"
#include "canvas/picture/StyledPainting.h"
#include "model/CBezierPath.h"

class QPainter;

// The canvas picture as it goes on paper: the curves without handles or
// marquee, scaled onto a page. Kept free of any window or printer so that the
// printer, the print dialog's path and the tests share one rule.
namespace print_picture {

// The part of the canvas that is printed, in canvas pixels: the canvas's
// starting extent from the origin, widened to take in every stroke of the
// drawing, also strokes left of or above the origin.
QRect PictureArea(std::span<const CBezierPath> paths);
QRect PictureArea(std::span<const styled_painting::PictureLayer> layers);

// Where a picture of `picture` size lands on the printable area: as large as
// fits with its aspect kept, centred. Empty when either size is empty.
QRectF FitToPage(QSizeF picture, QRectF printable);

// Paints `area` of the canvas picture, without handles or marquee, into
// `target`, clipped to it: the layers bottom first at their opacity, styled
// curves smoothed when `antialias` is set, on an opaque background.
void PaintPicture(QPainter& painter, QRectF target, QRect area, std::span<const styled_painting::PictureLayer> layers,
                  bool antialias, QRgb background = canvas_style::kBackground);
// One opaque layer of these paths, aliased.
void PaintPicture(QPainter& painter, QRectF target, QRect area, std::span<const CBezierPath> paths);

}  // namespace print_picture
