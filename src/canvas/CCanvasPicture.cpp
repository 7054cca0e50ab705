#include "canvas/CCanvasPicture.h"

#include <QPainter>

#include "canvas/CanvasPainter.h"
#include "canvas/CanvasStyle.h"
#include "canvas/CurveOutline.h"

void CCanvasPicture::Paint(QPainter& painter, QSize size, std::span<const CBezierPath> paths, std::int32_t currentPath,
                           const CRect& marquee) {
  if (size.isEmpty()) {
    PaintCanvas(painter, size, paths, currentPath, marquee);
    return;
  }
  if (!CanReuse(size, paths)) Restart(size);
  AddNewCurves(paths, currentPath);

  painter.setRenderHint(QPainter::Antialiasing, false);
  if (m_keptCurves == 0) {
    // Filling is cheaper than copying a white image.
    painter.fillRect(QRect(QPoint(0, 0), size), QColor::fromRgba(canvas_style::kBackground));
  } else {
    const QPainter::CompositionMode mode = painter.compositionMode();
    // A plain copy: the kept image is opaque, so this equals painting over.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, m_curves);
    painter.setCompositionMode(mode);
  }
  if (currentPath >= 0 && static_cast<std::size_t>(currentPath) < paths.size()) paths[currentPath].Draw(painter);
  PaintCanvasOverlay(painter, paths, currentPath, marquee);
}

bool CCanvasPicture::CanReuse(QSize size, std::span<const CBezierPath> paths) const {
  if (m_curves.size() != size || paths.size() < m_kept.size()) return false;
  for (std::size_t i = 0; i < m_kept.size(); ++i) {
    // A kept curve cannot be taken out of the image again; one that has
    // become current may stay as long as it is unchanged, being drawn the
    // same over itself.
    if (m_kept[i].drawn && paths[i].m_points != m_kept[i].points) return false;
  }
  return true;
}

void CCanvasPicture::Restart(QSize size) {
  if (m_curves.size() != size) m_curves = QImage(size, QImage::Format_ARGB32_Premultiplied);
  m_curves.fill(canvas_style::kBackground);
  for (KeptPath& kept : m_kept) kept.drawn = false;
  m_keptCurves = 0;
  ++m_restarts;
}

void CCanvasPicture::AddNewCurves(std::span<const CBezierPath> paths, std::int32_t currentPath) {
  m_kept.resize(paths.size());
  QPainter painter;
  QRectF visible;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    KeptPath& kept = m_kept[i];
    if (kept.drawn || static_cast<std::int64_t>(i) == currentPath) continue;
    if (!painter.isActive()) {
      painter.begin(&m_curves);
      painter.setRenderHint(QPainter::Antialiasing, false);
      visible = curve_outline::VisibleArea(painter);
    }
    if (!kept.outlined || kept.visible != visible || kept.points != paths[i].m_points) {
      kept.points = paths[i].m_points;
      kept.visible = visible;
      kept.outline = curve_outline::Outline(paths[i], visible);
      kept.outlined = true;
    }
    curve_outline::FillOutline(painter, kept.outline);
    kept.drawn = true;
    ++m_keptCurves;
  }
}
