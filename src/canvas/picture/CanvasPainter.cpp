#include "canvas/picture/CanvasPainter.h"

#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "canvas/picture/CanvasPen.h"
#include "canvas/CanvasStyle.h"
#include "canvas/Marquee.h"
#include "canvas/picture/StyledPainting.h"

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

// The path with its points where the view shows them, in pixels, and the same
// selection: its handles drawn as they are keep their sizes in pixels.
CBezierPath ScreenCopy(const CBezierPath& path, const CViewTransform& view) {
  std::vector<CPoint> points;
  points.reserve(path.m_points.size());
  for (const CPoint p : path.m_points) points.push_back(view.ScreenPixelOf(p));
  CBezierPath copy = CBezierPath::FromPoints(std::move(points), path.m_style);
  copy.m_selected = path.m_selected;
  return copy;
}

// The marquee's two corners where the view shows them, still as dragged.
CRect ScreenRect(const CRect& m, const CViewTransform& view) {
  const CPoint first = view.ScreenPixelOf(CPoint{m.left, m.top});
  const CPoint second = view.ScreenPixelOf(CPoint{m.right, m.bottom});
  return CRect{first.x, first.y, second.x, second.y};
}

}  // namespace

void ApplyView(QPainter& painter, const CViewTransform& view) {
  // Combined with what the caller set, so a printed or exported page can
  // scale the whole picture.
  painter.setWorldTransform(QTransform(view.Scale(), 0.0, 0.0, view.Scale(), -static_cast<qreal>(view.PlaceX()),
                                       -static_cast<qreal>(view.PlaceY())),
                            true);
}

void PaintCanvas(QPainter& painter, QSize size, std::span<const CBezierPath> paths, std::int32_t currentPath,
                 const CRect& marquee, const CViewTransform& view, bool antialias) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgba(canvas_style::kBackground));
  painter.save();
  ApplyView(painter, view);
  styled_painting::PaintPaths(painter, paths, antialias);
  painter.restore();
  PaintCanvasOverlay(painter, paths, currentPath, marquee, view);
}

void PaintCanvasOverlay(QPainter& painter, std::span<const CBezierPath> paths, std::int32_t currentPath,
                        const CRect& marquee, const CViewTransform& view) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (currentPath >= 0 && static_cast<std::size_t>(currentPath) < paths.size()) {
    if (view.IsIdentity()) {
      paths[currentPath].DrawHandles(painter);
    } else {
      ScreenCopy(paths[currentPath], view).DrawHandles(painter);
    }
  }
  if (marquee::IsPresent(marquee)) PaintMarquee(painter, view.IsIdentity() ? marquee : ScreenRect(marquee, view));
}

void PaintCanvasBelow(QPainter& painter, QSize size, const CViewTransform& view, const CanvasBackdrop& backdrop) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgba(canvas_style::kBackground));
  ApplyView(painter, view);
  for (const TintedDrawing& tinted : backdrop.tinted) {
    if (tinted.drawing == nullptr) continue;
    for (const CBezierPath& path : *tinted.drawing) {
      styled_painting::PaintTinted(painter, path, tinted.colour, canvas_style::kOnionFillAlpha, backdrop.antialias);
    }
  }
  styled_painting::PaintLayers(painter, backdrop.below, backdrop.antialias);
  painter.restore();
}

void PaintCanvasAbove(QPainter& painter, std::span<const CBezierPath> paths, std::int32_t currentPath,
                      const CRect& marquee, const CViewTransform& view, const CanvasBackdrop& backdrop) {
  painter.save();
  ApplyView(painter, view);
  if (backdrop.editedVisible) {
    styled_painting::PaintLayer(painter, {paths, backdrop.editedOpacity}, backdrop.antialias);
  }
  styled_painting::PaintLayers(painter, backdrop.above, backdrop.antialias);
  painter.restore();
  PaintCanvasOverlay(painter, paths, currentPath, marquee, view);
}

void PaintCanvasFrame(QPainter& painter, QSize size, std::span<const CBezierPath> paths, std::int32_t currentPath,
                      const CRect& marquee, const CViewTransform& view, const CanvasBackdrop& backdrop) {
  PaintCanvasBelow(painter, size, view, backdrop);
  PaintCanvasAbove(painter, paths, currentPath, marquee, view, backdrop);
}
