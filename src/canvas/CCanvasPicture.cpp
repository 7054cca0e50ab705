#include "canvas/CCanvasPicture.h"

#include <QPainter>

#include <cstring>
#include <type_traits>

#include "canvas/CanvasPainter.h"
#include "canvas/CanvasStyle.h"
#include "canvas/CurveOutline.h"
#include "canvas/PieceStroking.h"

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

// Pieces stroked into the kept image between two looks at which of its
// tiles have become covered: looking costs a scan of the tiles touched.
constexpr int kPiecesPerRefresh = 16;

}  // namespace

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
    PaintCurrentPath(painter, paths[currentPath], view);
  }
  PaintCanvasOverlay(painter, paths, currentPath, marquee, view);
}

void CCanvasPicture::PaintCurrentPath(QPainter& painter, const CBezierPath& path, const CViewTransform& view) {
  // The kept image lies under the painter's pixels one to one only when the
  // painter has no transform of its own.
  const bool overKeptImage = m_keptCurves > 0 && painter.deviceTransform().isIdentity();
  painter.save();
  ApplyView(painter, view);
  // As CBezierPath::Draw, remembering which segments show from one paint to the next.
  const QPainterPath chain =
      m_currentVisibility.VisibleChain(path, curve_outline::VisibleArea(painter), curve_outline::Reach());
  if (curve_outline::NeedsHairline(view.Scale())) {
    painter.strokePath(chain, curve_outline::HairlinePen());
  } else if (!(overKeptImage && chain.elementCount() > kMaxOutlinedElements && m_coverage.AnyCovered() &&
               piece_stroking::StrokeUncovered(painter, path, curve_outline::CurvePen(), m_coverage, {}))) {
    curve_outline::StrokeChain(painter, chain);
  }
  painter.restore();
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
    if (m_kept[i].drawn && !SamePoints(paths[i].m_points, m_kept[i].points)) return false;
  }
  return true;
}

void CCanvasPicture::Restart(QSize size, const CViewTransform& view) {
  if (m_curves.size() != size) m_curves = QImage(size, QImage::Format_ARGB32_Premultiplied);
  m_curvesView = view;
  m_curves.fill(canvas_style::kBackground);
  m_coverage.Reset(size);
  for (KeptPath& kept : m_kept) kept.drawn = false;
  m_keptCurves = 0;
  ++m_restarts;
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
        // memory; such a path is stroked afresh, in pieces, on every start
        // instead.
        kept.outlined = chain.elementCount() <= kMaxOutlinedElements;
        kept.outline = kept.outlined ? curve_outline::OutlineOf(chain) : QPainterPath();
      }
      if (kept.outlined) {
        curve_outline::FillOutline(painter, kept.outline);
      } else {
        StrokeInPieces(painter, paths[i]);
      }
    }
    kept.drawn = true;
    ++m_keptCurves;
  }
}

void CCanvasPicture::StrokeInPieces(QPainter& painter, const CBezierPath& path) {
  // What other paths have covered since the last look counts too.
  m_coverage.Touch(QRectF(QPointF(0, 0), QSizeF(m_curves.size())));
  m_coverage.Refresh(m_curves);
  int pieces = 0;
  const auto stroked = [&](const QRectF& area) {
    m_coverage.Touch(area);
    if (++pieces % kPiecesPerRefresh == 0) m_coverage.Refresh(m_curves, false);
  };
  if (!piece_stroking::StrokeUncovered(painter, path, curve_outline::CurvePen(), m_coverage, stroked)) {
    curve_outline::StrokeChain(painter, curve_outline::Chain(path));
  }
  m_coverage.Refresh(m_curves);
}
