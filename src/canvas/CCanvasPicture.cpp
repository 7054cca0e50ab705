#include "canvas/CCanvasPicture.h"

#include <QPainter>

#include <cstring>
#include <type_traits>

#include "canvas/CanvasPainter.h"
#include "canvas/CanvasStyle.h"
#include "canvas/CurveOutline.h"

namespace {

static_assert(std::has_unique_object_representations_v<CPoint>, "points are compared as bytes");

// Equal point lists; compared as bytes, which is several times faster than
// point by point on the large lists a repaint compares.
bool SamePoints(const std::vector<CPoint>& a, const std::vector<CPoint>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(CPoint)) == 0);
}

// The longest visible chain, in path elements, whose outline is kept: its
// outline then takes a few megabytes.
constexpr int kMaxOutlinedElements = 30'000;

}  // namespace

void CCanvasPicture::Paint(QPainter& painter, QSize size, std::span<const CBezierPath> paths, std::int32_t currentPath,
                           const CRect& marquee, const CViewTransform& view, const Backdrop& backdrop) {
  if (size.isEmpty()) {
    PaintCanvas(painter, size, paths, currentPath, marquee, view);
    return;
  }
  if (!CanReuse(size, paths, view, backdrop)) Restart(size, view, backdrop);
  AddNewCurves(paths, currentPath);

  painter.setRenderHint(QPainter::Antialiasing, false);
  if (m_keptCurves == 0 && !m_backdropShown) {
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
    // As CBezierPath::Draw, remembering which segments show from one paint to the next.
    const QPainterPath chain =
        m_currentVisibility.VisibleChain(paths[currentPath], curve_outline::VisibleArea(painter), curve_outline::Reach());
    if (curve_outline::NeedsHairline(view.Scale())) {
      painter.strokePath(chain, curve_outline::HairlinePen());
    } else {
      curve_outline::StrokeChain(painter, chain);
    }
    painter.restore();
  }
  PaintCanvasOverlay(painter, paths, currentPath, marquee, view);
}

bool CCanvasPicture::CanReuse(QSize size, std::span<const CBezierPath> paths, const CViewTransform& view,
                              const Backdrop& backdrop) const {
  if (m_curves.size() != size || paths.size() < m_kept.size()) return false;
  if (m_backdropShown != !backdrop.drawings.empty()) return false;
  if (m_backdropShown && backdrop.revision != m_backdropRevision) return false;
  if (view.Scale() != m_curvesView.Scale() || view.PlaceX() != m_curvesView.PlaceX() ||
      view.PlaceY() != m_curvesView.PlaceY()) {
    return false;
  }
  for (std::size_t i = 0; i < m_kept.size(); ++i) {
    // A kept curve cannot be taken out of the image again; one that has
    // become current may stay as long as it is unchanged, being drawn the
    // same over itself.
    if (m_kept[i].drawn && !SamePoints(paths[i].m_points, m_kept[i].points)) return false;
  }
  return true;
}

void CCanvasPicture::Restart(QSize size, const CViewTransform& view, const Backdrop& backdrop) {
  if (m_curves.size() != size) m_curves = QImage(size, QImage::Format_ARGB32_Premultiplied);
  m_curvesView = view;
  m_backdropShown = !backdrop.drawings.empty();
  if (m_backdropShown) {
    PaintBackdrop(size, view, backdrop);
    // The same size and format: a plain copy of the pixels, keeping m_curves' memory.
    std::memcpy(m_curves.bits(), m_backdrop.constBits(), static_cast<std::size_t>(m_curves.sizeInBytes()));
  } else {
    m_backdrop = QImage();
    m_curves.fill(canvas_style::kBackground);
  }
  for (KeptPath& kept : m_kept) kept.drawn = false;
  m_keptCurves = 0;
  ++m_restarts;
}

void CCanvasPicture::PaintBackdrop(QSize size, const CViewTransform& view, const Backdrop& backdrop) {
  const bool sameView = view.Scale() == m_backdropView.Scale() && view.PlaceX() == m_backdropView.PlaceX() &&
                        view.PlaceY() == m_backdropView.PlaceY();
  if (m_backdrop.size() == size && sameView && backdrop.revision == m_backdropRevision) return;
  if (m_backdrop.size() != size) m_backdrop = QImage(size, QImage::Format_ARGB32_Premultiplied);
  m_backdropView = view;
  m_backdropRevision = backdrop.revision;
  m_backdrop.fill(canvas_style::kBackground);
  QPainter painter(&m_backdrop);
  painter.setRenderHint(QPainter::Antialiasing, false);
  ApplyView(painter, view);
  for (const std::vector<CBezierPath>* drawing : backdrop.drawings) {
    for (const CBezierPath& path : *drawing) path.Draw(painter);
  }
}

void CCanvasPicture::AddNewCurves(std::span<const CBezierPath> paths, std::int32_t currentPath) {
  m_kept.resize(paths.size());
  const bool hairline = curve_outline::NeedsHairline(m_curvesView.Scale());
  QPainter painter;
  QRectF visible;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    KeptPath& kept = m_kept[i];
    if (kept.drawn || static_cast<std::int64_t>(i) == currentPath) continue;
    if (!painter.isActive()) {
      painter.begin(&m_curves);
      painter.setRenderHint(QPainter::Antialiasing, false);
      ApplyView(painter, m_curvesView);
      visible = curve_outline::VisibleArea(painter);
    }
    if (hairline) {
      // Drawn as it is: the outline kept is that of the full width. The
      // points still record what the image holds, or a path put back as it
      // was before (by undo) would leave its edited curve in the image.
      if (!SamePoints(kept.points, paths[i].m_points)) {
        kept.points = paths[i].m_points;
        kept.prepared = false;
      }
      paths[i].Draw(painter);
    } else {
      if (!kept.prepared || kept.visible != visible || !SamePoints(kept.points, paths[i].m_points)) {
        kept.prepared = true;
        kept.points = paths[i].m_points;
        kept.visible = visible;
        const QPainterPath chain = curve_outline::VisibleChain(paths[i], visible);
        // The outline of a long chain in view takes many times the chain's
        // memory; such a path's outline is made afresh on every start instead
        // of being kept.
        kept.outlined = chain.elementCount() <= kMaxOutlinedElements;
        kept.outline = kept.outlined ? curve_outline::OutlineOf(chain) : QPainterPath();
      }
      if (kept.outlined) {
        curve_outline::FillOutline(painter, kept.outline);
      } else {
        // Filling the outline is faster than stroking for such chains; it
        // lives only for this fill.
        curve_outline::FillOutline(painter, curve_outline::OutlineOf(curve_outline::VisibleChain(paths[i], visible)));
      }
    }
    kept.drawn = true;
    ++m_keptCurves;
  }
}
