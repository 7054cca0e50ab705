/*
 * Builds a solid pen whose explicit miter limit replaces Qt's default.
 */
#include "canvas/picture/CanvasPen.h"

#include "canvas/CanvasStyle.h"

QPen MakeCanvasPen(QRgb colour, int width) {
  QPen pen(QColor::fromRgba(colour), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  pen.setMiterLimit(canvas_style::kMiterLimit);
  return pen;
}
