#include "canvas/picture/PrintPicture.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

#include "canvas/picture/CanvasPainter.h"
#include "canvas/CanvasStyle.h"
#include "canvas/picture/CurveOutline.h"
#include "canvas/Marquee.h"

namespace print_picture {

QRect PictureArea(std::span<const CBezierPath> paths) {
  QRect area(QPoint(0, 0), canvas_style::kMinimumPicture);
  for (const CBezierPath& path : paths) {
    // The outline, not the points: mitred corners reach past the points.
    const QPainterPath outline = curve_outline::OutlineOf(curve_outline::Chain(path));
    if (!outline.isEmpty()) area |= outline.boundingRect().toAlignedRect();
  }
  return area;
}

QRectF FitToPage(QSizeF picture, QRectF printable) {
  if (picture.isEmpty() || printable.isEmpty()) return {};
  const qreal scale = std::min(printable.width() / picture.width(), printable.height() / picture.height());
  const QSizeF size = picture * scale;
  const QPointF topLeft(printable.left() + (printable.width() - size.width()) / 2,
                        printable.top() + (printable.height() - size.height()) / 2);
  return {topLeft, size};
}

void PaintPicture(QPainter& painter, QRectF target, QRect area, std::span<const CBezierPath> paths) {
  if (target.isEmpty() || area.isEmpty()) return;
  painter.save();
  painter.setClipRect(target);
  painter.translate(target.topLeft());
  painter.scale(target.width() / area.width(), target.height() / area.height());
  painter.translate(-area.topLeft());
  // The canvas painter whitens from the origin on; the area may begin left
  // of or above it.
  painter.fillRect(area, QColor::fromRgba(canvas_style::kBackground));
  const QSize fromOrigin(area.right() + 1, area.bottom() + 1);
  PaintCanvas(painter, fromOrigin, paths, -1, marquee::Absent());
  painter.restore();
}

}  // namespace print_picture
