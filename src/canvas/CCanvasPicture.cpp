#include "canvas/CCanvasPicture.h"

#include <QPainter>

#include "canvas/CanvasPainter.h"
#include "canvas/CanvasStyle.h"
#include "canvas/CurveOutline.h"

void CCanvasPicture::Paint(QPainter& painter, QSize size, std::span<const CBezierPath> paths, std::int32_t currentPath,
                           const CRect& marquee, const CViewTransform& view) {
  if (size.isEmpty()) {
    PaintCanvas(painter, size, paths, currentPath, marquee, view);
    return;
  }
  if (!CanReuse(size, paths, view)) Restart(size, view);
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
  if (currentPath >= 0 && static_cast<std::size_t>(currentPath) < paths.size()) {
    painter.save();
    ApplyView(painter, view);
    paths[currentPath].Draw(painter);
    painter.restore();
  }
  PaintCanvasOverlay(painter, paths, currentPath, marquee, view);
}

bool CCanvasPicture::CanReuse(QSize size, std::span<const CBezierPath> paths, const CViewTransform& view) const {
  if (m_curves.size() != size || paths.size() < m_kept.size()) return false;
  if (view.Scale() != m_curvesView.Scale() || view.PlaceX() != m_curvesView.PlaceX() ||
      view.PlaceY() != m_curvesView.PlaceY()) {
    return false;
  }
  for (std::size_t i = 0; i < m_kept.size(); ++i) {
    // A kept curve cannot be taken out of the image again; one that has
    // become current may stay as long as it is unchanged, being drawn the
    // same over itself.
    if (m_kept[i].drawn && paths[i].m_points != m_kept[i].points) return false;
  }
  return true;
}

void CCanvasPicture::Restart(QSize size, const CViewTransform& view) {
  if (m_curves.size() != size) m_curves = QImage(size, QImage::Format_ARGB32_Premultiplied);
  m_curvesView = view;
  m_curves.fill(canvas_style::kBackground);
  for (KeptPath& kept : m_kept) kept.drawn = false;
  m_keptCurves = 0;
  ++m_restarts;
}

void CCanvasPicture::AddNewCurves(std::span<const CBezierPath> paths, std::int32_t currentPath) {
  m_kept.resize(paths.size());
  const bool hairline = curve_outline::NeedsHairline(m_curvesView.Scale());
  QPainter painter;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    KeptPath& kept = m_kept[i];
    if (kept.drawn || static_cast<std::int64_t>(i) == currentPath) continue;
    if (!painter.isActive()) {
      painter.begin(&m_curves);
      painter.setRenderHint(QPainter::Antialiasing, false);
      ApplyView(painter, m_curvesView);
    }
    if (kept.points != paths[i].m_points) {
      kept.points = paths[i].m_points;
      kept.outlined = false;
    }
    if (hairline) {
      // Drawn as it is: the outline kept is that of the full width.
      paths[i].Draw(painter);
    } else {
      if (!kept.outlined) {
        kept.outline = curve_outline::Outline(paths[i]);
        kept.outlined = true;
      }
      curve_outline::FillOutline(painter, kept.outline);
    }
    kept.drawn = true;
    ++m_keptCurves;
  }
}
