#include "canvas/CanvasPainter.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstdlib>

#include "canvas/CanvasPen.h"
#include "canvas/CanvasStyle.h"
#include "canvas/Marquee.h"

namespace {

const QPen& MarqueePen() {
  static const QPen pen = MakeCanvasPen(canvas_style::kMarquee, canvas_style::kMarqueeLineWidth);
  return pen;
}

// The rectangle as dragged, put in order; widened so that no pair of edges
// can overflow.
QRectF MarqueeOutline(const CRect& m) {
  const std::int64_t width = std::llabs(std::int64_t{m.right} - m.left);
  const std::int64_t height = std::llabs(std::int64_t{m.bottom} - m.top);
  return QRectF(std::min(m.left, m.right), std::min(m.top, m.bottom), static_cast<qreal>(width),
                static_cast<qreal>(height));
}

void PaintMarquee(QPainter& painter, const CRect& m) {
  const QRectF outline = MarqueeOutline(m);
  painter.setPen(MarqueePen());
  painter.setBrush(Qt::NoBrush);
  if (outline.isNull()) {
    // An outline of no extent at all would vanish; it shows as the one pixel
    // it has shrunk to, as a flat one shows as its line.
    painter.drawPoint(outline.topLeft());
  } else {
    painter.drawRect(outline);
  }
}

}  // namespace

void PaintCanvas(QPainter& painter, QSize size, std::span<const CBezierPath> paths, std::int32_t currentPath,
                 const CRect& marquee) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgba(canvas_style::kBackground));
  for (const CBezierPath& path : paths) path.Draw(painter);
  PaintCanvasOverlay(painter, paths, currentPath, marquee);
}

void PaintCanvasOverlay(QPainter& painter, std::span<const CBezierPath> paths, std::int32_t currentPath,
                        const CRect& marquee) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (currentPath >= 0 && static_cast<std::size_t>(currentPath) < paths.size()) paths[currentPath].DrawHandles(painter);
  if (marquee::IsPresent(marquee)) PaintMarquee(painter, marquee);
}

QImage RenderCanvas(QSize size, std::span<const CBezierPath> paths, std::int32_t currentPath, const CRect& marquee) {
  if (size.isEmpty()) return {};
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  PaintCanvas(painter, size, paths, currentPath, marquee);
  return image;
}
