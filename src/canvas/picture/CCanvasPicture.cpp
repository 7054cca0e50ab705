#include "canvas/picture/CCanvasPicture.h"

#include <QPainter>

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "canvas/picture/BandedStroking.h"
#include "canvas/picture/CanvasPainter.h"
#include "canvas/Marquee.h"
#include "canvas/CanvasStyle.h"
#include "canvas/picture/CurveOutline.h"
#include "canvas/RepaintArea.h"
#include "canvas/picture/StrokeCulling.h"
#include "canvas/picture/PieceStroking.h"
#include "canvas/picture/StyledPainting.h"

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

// An edited drawing with a path longer than this is left to the kept
// outlines and piece stroking when the image starts afresh, which stroke a
// long path far more cheaply than a mask made by stroking it whole.
constexpr std::size_t kMaxMaskedPathPoints = kMaxOutlinedElements;

// Changed kept paths from which on, when they are most of the kept ones, the
// kept image starts afresh from the masks rather than redoing their area.
constexpr std::size_t kManyChangedPaths = 16;

// What a kept outline takes per element, measured: the element, the
// toolkit's converted copy of it made on the first fill, and the room both
// lists keep to grow; and once besides.
constexpr std::size_t kOutlineBytesPerElement = 68;
constexpr std::size_t kOutlineOverheadBytes = 256;

std::size_t BytesOf(const QPainterPath& outline) {
  if (outline.isEmpty()) return 0;
  return static_cast<std::size_t>(outline.elementCount()) * kOutlineBytesPerElement + kOutlineOverheadBytes;
}

// Whether any whole segment of the path can colour a pixel in `area`
// (drawing units).
bool MayShowIn(const CBezierPath& path, const QRectF& area) {
  const std::vector<CPoint>& p = path.m_points;
  const double reach = curve_outline::Reach();
  for (std::size_t i = 0; i + 3 < p.size(); i += 3) {
    if (stroke_culling::SegmentMayShow(p[i], p[i + 1], p[i + 2], p[i + 3], area, reach)) return true;
  }
  return false;
}

std::size_t SegmentsOf(const CBezierPath& path) {
  return path.m_points.size() >= 4 ? (path.m_points.size() - 1) / 3 : 0;
}

}  // namespace

CCanvasPicture::CCanvasPicture(std::size_t maskLimitBytes)
    : m_masks(maskLimitBytes), m_bands(banded_stroking::DefaultBands()) {}

void CCanvasPicture::Paint(QPainter& painter, QSize size, std::span<const CBezierPath> paths, std::int32_t currentPath,
                           const CRect& marquee, const CViewTransform& view, const Backdrop& backdrop,
                           const QRect& area) {
  if (size.isEmpty()) {
    PaintCanvas(painter, size, paths, currentPath, marquee, view);
    return;
  }
  if (!IsPlainFrame(paths, backdrop)) {
    m_styled.Paint(painter, size, paths, currentPath, marquee, view, backdrop, area);
    return;
  }
  m_styled.Drop();
  if (!CanReuse(size, view, backdrop) || !RedoChanged(paths)) Restart(size, view, backdrop, paths, currentPath);
  AddNewCurves(paths, currentPath);

  const QRect whole(QPoint(0, 0), size);
  const QRect part = area.isEmpty() ? whole : area & whole;
  if (part.isEmpty()) return;
  painter.save();
  if (part != whole) painter.setClipRect(part, Qt::IntersectClip);
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (m_keptCurves == 0 && !m_backdropShown) {
    // Filling is cheaper than copying a white image.
    painter.fillRect(part, QColor::fromRgba(canvas_style::kBackground));
  } else {
    // A plain copy: the kept image is opaque, so this equals painting over.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(part.topLeft(), m_curves, part);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  }
  bool handlesDrawn = false;
  if (currentPath >= 0 && static_cast<std::size_t>(currentPath) < paths.size()) {
    handlesDrawn = PaintCurrentPath(painter, paths[static_cast<std::size_t>(currentPath)], view, part != whole);
  }
  PaintCanvasOverlay(painter, paths, handlesDrawn ? -1 : currentPath, marquee, view);
  painter.restore();
}

bool CCanvasPicture::IsPlainFrame(std::span<const CBezierPath> paths, const Backdrop& backdrop) {
  return backdrop.plain && styled_painting::IsPlain(paths);
}

bool CCanvasPicture::PaintCurrentPath(QPainter& painter, const CBezierPath& path, const CViewTransform& view,
                                      bool partial) {
  const bool hairline = curve_outline::NeedsHairline(view.Scale());
  // Shared out over the cores with its handles, as a fresh start strokes the
  // kept paths; only over the whole of an image the painter maps one to one.
  if (!hairline && !partial && painter.transform().isIdentity() && painter.deviceTransform().isIdentity() &&
      StrokeCurrentInBands(painter, path, view)) {
    return true;
  }
  // The kept image lies under the painter's pixels one to one only when the
  // painter has no transform of its own.
  const bool overKeptImage = m_keptCurves > 0 && painter.deviceTransform().isIdentity();
  painter.save();
  ApplyView(painter, view);
  // As CBezierPath::Draw, remembering which segments show from one full
  // paint to the next; a part strokes only the segments that reach it.
  const QRectF visible = curve_outline::VisibleArea(painter);
  const QPainterPath chain = partial ? stroke_culling::VisibleChain(path, visible, curve_outline::Reach())
                                     : m_currentVisibility.VisibleChain(path, visible, curve_outline::Reach());
  if (hairline) {
    painter.strokePath(chain, curve_outline::HairlinePen());
  } else if (!(overKeptImage && chain.elementCount() > kMaxOutlinedElements && m_coverage.AnyCovered() &&
               piece_stroking::StrokeUncovered(painter, path, curve_outline::CurvePen(), m_coverage, {}))) {
    curve_outline::StrokeChain(painter, chain);
  }
  painter.restore();
  return false;
}

bool CCanvasPicture::StrokeCurrentInBands(QPainter& painter, const CBezierPath& path, const CViewTransform& view) {
  const std::size_t segments = SegmentsOf(path);
  if (m_bands <= 1 || static_cast<std::int64_t>(segments) < m_bandedSegments) return false;
  // A chain too long to be outlined keeps its remembered culling and its
  // piece stroking, which leaves out what the kept image already covers.
  if (1 + 3 * segments > static_cast<std::size_t>(kMaxOutlinedElements)) return false;
  // The bands paint the device's pixels through images of their own, so the
  // device must be an image, unclipped, that no other image shares.
  if (painter.device() == nullptr || painter.device()->devType() != QInternal::Image || painter.hasClipping()) {
    return false;
  }
  auto& image = static_cast<QImage&>(*painter.device());
  if (!image.isDetached() || image.format() != QImage::Format_ARGB32_Premultiplied) return false;
  const CBezierPath* const strokes[] = {&path};
  // The handles lie over the curve, band by band as everywhere.
  banded_stroking::Stroke(image, view, strokes, m_bands, [&](QPainter& band) {
    PaintCanvasOverlay(band, std::span<const CBezierPath>(&path, 1), 0, marquee::Absent(), view);
  });
  return true;
}

bool CCanvasPicture::CanReuse(QSize size, const CViewTransform& view, const Backdrop& backdrop) const {
  if (m_curves.size() != size) return false;
  if (m_backdropShown != !backdrop.IsEmpty()) return false;
  if (m_backdropShown && backdrop.revision != m_backdropImage.Revision()) return false;
  return view.Scale() == m_curvesView.Scale() && view.PlaceX() == m_curvesView.PlaceX() &&
         view.PlaceY() == m_curvesView.PlaceY();
}

void CCanvasPicture::FollowShift(std::span<const CBezierPath> paths) {
  const std::size_t was = m_kept.size();
  const std::size_t now = paths.size();
  if (was == now || was == 0 || now == 0) return;
  // Seen from the end, a path not in the image (the current one) matches
  // anything, as where it goes changes no pixel; the unchanged paths before
  // the run bound how far back the match may go.
  const std::size_t shorter = std::min(was, now);
  std::size_t head = 0;
  while (head < shorter && SamePoints(m_kept[head].points, paths[head].m_points)) ++head;
  std::size_t tail = 0;
  while (head + tail < shorter && (!m_kept[was - 1 - tail].drawn ||
                                   SamePoints(m_kept[was - 1 - tail].points, paths[now - 1 - tail].m_points))) {
    ++tail;
  }
  if (tail == 0) return;
  // The run lies just before the paths found again at the end.
  const auto at = m_kept.begin() + static_cast<std::ptrdiff_t>(shorter - tail);
  if (was > now) {
    // The paths that went move past the end, where they count as gone.
    std::rotate(at, at + static_cast<std::ptrdiff_t>(was - now), m_kept.end());
  } else {
    m_kept.insert(at, now - was, KeptPath{});
  }
  // The grid lists paths by their places.
  m_grid.Reset(m_curves.size());
  for (std::size_t i = 0; i < m_kept.size(); ++i) m_grid.Move(i, {}, m_kept[i].indexed);
}

bool CCanvasPicture::RedoChanged(std::span<const CBezierPath> paths) {
  FollowShift(paths);
  QRect area;
  std::vector<std::size_t> changed;
  for (std::size_t i = 0; i < m_kept.size(); ++i) {
    // A kept curve that has become current may stay as long as it is
    // unchanged, being drawn the same over itself.
    const KeptPath& kept = m_kept[i];
    if (!kept.drawn || (i < paths.size() && SamePoints(paths[i].m_points, kept.points))) continue;
    area |= kept.reach;
    changed.push_back(i);
  }
  if (changed.empty()) return true;
  // Another drawing altogether, as when the edited layer's keyframe changes
  // with the frame: starting from the masks beats outlining its paths again.
  // An edit of a few paths keeps its redo of their area.
  if (m_backdropImage.IsMasked() && changed.size() >= kManyChangedPaths &&
      2 * changed.size() > static_cast<std::size_t>(m_keptCurves)) {
    return false;
  }
  // One-pixel curves go through the toolkit's line drawer, whose clipping
  // may place a pixel differently from an unclipped line's.
  if (curve_outline::NeedsHairline(m_curvesView.Scale())) return false;
  for (const std::size_t i : changed) {
    m_kept[i].drawn = false;
    --m_keptCurves;
  }
  m_takenOut += static_cast<std::int64_t>(changed.size());
  if (!area.isEmpty()) RedoArea(area, paths);
  ++m_redos;
  return true;
}

void CCanvasPicture::RedoArea(const QRect& area, std::span<const CBezierPath> paths) {
  QPainter painter(&m_curves);
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (m_backdropShown) {
    // The other layers' pixels there, as a restart would begin from them.
    m_backdropImage.RestoreArea(painter, m_curves, area);
  } else {
    painter.fillRect(area, QColor::fromRgba(canvas_style::kBackground));
  }
  // The tiles there no longer hold what the coverage knew of them.
  if (m_coverage.AnyCovered()) m_coverage.Reset(m_curves.size());
  ApplyView(painter, m_curvesView);
  // The whole image's area, as the kept outlines are made for: taken before
  // the clip, which would narrow it to this area, and an outline made for
  // this area alone would leave the path out of a later one.
  const QRectF visible = curve_outline::VisibleArea(painter);
  painter.resetTransform();
  painter.setClipRect(area);
  ApplyView(painter, m_curvesView);
  // The area in drawing units, with the same room for rounding as the view's.
  constexpr double kSlack = stroke_culling::kRasterSlack;
  const QRectF inDrawing =
      painter.combinedTransform().inverted().mapRect(QRectF(area).adjusted(-kSlack, -kSlack, kSlack, kSlack));
  for (const std::size_t i : m_grid.Near(area)) {
    if (i >= m_kept.size() || i >= paths.size()) continue;
    KeptPath& kept = m_kept[i];
    if (!kept.drawn || !kept.reach.intersects(area)) continue;
    // Its box meets the area, but its curve may pass it by: filling its
    // outline, clipped, would then cost all the same.
    if (!MayShowIn(paths[i], inDrawing)) continue;
    // A path drawn from a mask or in bands, or whose outline was dropped,
    // has no outline; made once, it serves every later redo as an outline
    // kept from drawing does.
    if (!kept.prepared) {
      // Room first, so that the memory of outlines dropped serves the new ones.
      TrimOutlines();
      Prepare(kept, paths[i], visible);
    }
    // Drawn paths are unchanged, so their kept outlines still hold.
    if (kept.outlined) {
      FillKeptOutline(painter, kept);
    } else {
      curve_outline::FillOutline(painter, curve_outline::OutlineOf(curve_outline::VisibleChain(paths[i], inDrawing)));
    }
  }
  TrimOutlines();
}

QRect CCanvasPicture::ReachOf(const std::vector<CPoint>& points) const {
  // Only whole segments are stroked.
  const std::size_t used = points.size() < 4 ? 0 : points.size() - (points.size() - 1) % 3;
  if (used == 0) return {};
  const auto end = points.begin() + static_cast<std::ptrdiff_t>(used);
  const auto [minX, maxX] =
      std::minmax_element(points.begin(), end, [](CPoint a, CPoint b) { return a.x < b.x; });
  const auto [minY, maxY] =
      std::minmax_element(points.begin(), end, [](CPoint a, CPoint b) { return a.y < b.y; });
  // A curve lies within its points' box.
  return repaint_area::PixelsReached(CPoint{minX->x, minY->y}, CPoint{maxX->x, maxY->y}, m_curvesView,
                                     m_curves.size(), repaint_area::CurveReachPixels(m_curvesView)) &
         m_curves.rect();
}

void CCanvasPicture::Restart(QSize size, const CViewTransform& view, const Backdrop& backdrop,
                             std::span<const CBezierPath> paths, std::int32_t currentPath) {
  if (m_curves.size() != size) m_curves = QImage(size, QImage::Format_ARGB32_Premultiplied);
  m_curvesView = view;
  m_backdropShown = !backdrop.IsEmpty();
  m_coverage.Reset(size);
  m_grid.Reset(size);
  for (KeptPath& kept : m_kept) {
    kept.drawn = false;
    kept.indexed = QRect();
  }
  m_keptCurves = 0;
  m_fresh = true;
  ++m_restarts;
  if (m_backdropShown) {
    m_backdropImage.Update(size, view, backdrop, m_masks, m_bands);
    if (StartFromMasks(paths, currentPath)) return;
    m_backdropImage.CopyTo(m_curves);
  } else {
    m_backdropImage.Drop();
    m_curves.fill(canvas_style::kBackground);
  }
}

bool CCanvasPicture::StartFromMasks(std::span<const CBezierPath> paths, std::int32_t currentPath) {
  if (!m_backdropImage.IsMasked() || paths.empty()) return false;
  if (std::any_of(paths.begin(), paths.end(),
                  [](const CBezierPath& path) { return path.m_points.size() > kMaxMaskedPathPoints; })) {
    return false;
  }
  CDrawingMaskCache::Mask start = m_backdropImage.Mask();
  // The current path stays out of the image, as AddNewCurves leaves it.
  m_masks.AddDrawing(start, paths, m_curvesView, currentPath);
  CDrawingMaskCache::Expand(start, m_curves);
  ResizeKept(paths.size());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (static_cast<std::int64_t>(i) == currentPath) continue;
    // A kept outline may be of another view, and a redone area fills the
    // outlines of drawn paths as they are: the path is outlined anew there.
    KeptPath& kept = m_kept[i];
    if (!SamePoints(kept.points, paths[i].m_points)) kept.points = paths[i].m_points;
    kept.prepared = false;
    kept.outlined = false;
    SetOutline(kept, QPainterPath());
    MarkDrawn(i, ReachOf(kept.points));
  }
  return true;
}

void CCanvasPicture::AddNewCurves(std::span<const CBezierPath> paths, std::int32_t currentPath) {
  ResizeKept(paths.size());
  if (m_fresh) StrokeNewInBands(paths, currentPath);
  m_fresh = false;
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
        Prepare(kept, paths[i], visible);
      }
      if (kept.outlined) {
        FillKeptOutline(painter, kept);
      } else {
        StrokeInPieces(painter, paths[i]);
      }
      TrimOutlines();
    }
    MarkDrawn(i, ReachOf(kept.points));
  }
}

void CCanvasPicture::StrokeNewInBands(std::span<const CBezierPath> paths, std::int32_t currentPath) {
  // One-pixel curves go through the toolkit's line drawer, whose clipping
  // may place a pixel differently from an unclipped line's.
  if (curve_outline::NeedsHairline(m_curvesView.Scale())) return;
  std::vector<std::size_t> chosen;
  std::vector<const CBezierPath*> strokes;
  std::int64_t segments = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (m_kept[i].drawn || static_cast<std::int64_t>(i) == currentPath) continue;
    // A chain too long to be outlined is left to piece stroking, which
    // skips what the others already cover.
    const std::size_t pathSegments = SegmentsOf(paths[i]);
    if (1 + 3 * pathSegments > static_cast<std::size_t>(kMaxOutlinedElements)) continue;
    chosen.push_back(i);
    strokes.push_back(&paths[i]);
    segments += static_cast<std::int64_t>(pathSegments);
  }
  if (chosen.empty() || segments < m_bandedSegments) return;
  banded_stroking::Stroke(m_curves, m_curvesView, strokes, m_bands);
  QRectF visible;
  {
    QPainter painter(&m_curves);
    ApplyView(painter, m_curvesView);
    visible = curve_outline::VisibleArea(painter);
  }
  for (const std::size_t i : chosen) {
    // An outline kept from before still serves when made for the same
    // curve and area; any other is made again when a redo needs it.
    KeptPath& kept = m_kept[i];
    if (!kept.prepared || kept.visible != visible || !SamePoints(kept.points, paths[i].m_points)) {
      if (!SamePoints(kept.points, paths[i].m_points)) kept.points = paths[i].m_points;
      kept.prepared = false;
      kept.outlined = false;
      SetOutline(kept, QPainterPath());
    }
    MarkDrawn(i, ReachOf(kept.points));
  }
}

void CCanvasPicture::MarkDrawn(std::size_t index, const QRect& reach) {
  KeptPath& kept = m_kept[index];
  kept.reach = reach;
  m_grid.Move(index, kept.indexed, reach);
  kept.indexed = reach;
  kept.drawn = true;
  ++m_keptCurves;
}

void CCanvasPicture::ResizeKept(std::size_t count) {
  for (std::size_t i = count; i < m_kept.size(); ++i) {
    m_grid.Remove(i, m_kept[i].indexed);
    SetOutline(m_kept[i], QPainterPath());
  }
  m_kept.resize(count);
}

void CCanvasPicture::Prepare(KeptPath& kept, const CBezierPath& path, const QRectF& visible) {
  kept.prepared = true;
  if (!SamePoints(kept.points, path.m_points)) kept.points = path.m_points;
  kept.visible = visible;
  const QPainterPath chain = curve_outline::VisibleChain(path, visible);
  // The outline of a long chain in view takes many times the chain's
  // memory; such a path is stroked afresh, in pieces, on every start
  // instead.
  kept.outlined = chain.elementCount() <= kMaxOutlinedElements;
  SetOutline(kept, kept.outlined ? curve_outline::OutlineOf(chain) : QPainterPath());
  kept.used = ++m_useClock;
}

void CCanvasPicture::SetOutline(KeptPath& kept, QPainterPath outline) {
  m_outlineBytes -= kept.outlineBytes;
  kept.outlineBytes = BytesOf(outline);
  m_outlineBytes += kept.outlineBytes;
  kept.outline = std::move(outline);
}

void CCanvasPicture::FillKeptOutline(QPainter& painter, KeptPath& kept) {
  kept.used = ++m_useClock;
  curve_outline::FillOutline(painter, kept.outline);
}

void CCanvasPicture::TrimOutlines() {
  if (m_outlineBytes <= m_outlineBudget) return;
  std::vector<std::size_t> outlined;
  for (std::size_t i = 0; i < m_kept.size(); ++i) {
    if (m_kept[i].outlineBytes > 0) outlined.push_back(i);
  }
  std::sort(outlined.begin(), outlined.end(),
            [this](std::size_t a, std::size_t b) { return m_kept[a].used < m_kept[b].used; });
  // Down to three quarters of the budget, so that the next few outlines
  // made do not call for another trim at once.
  const std::size_t goal = m_outlineBudget / 4 * 3;
  for (const std::size_t i : outlined) {
    if (m_outlineBytes <= goal) break;
    KeptPath& kept = m_kept[i];
    SetOutline(kept, QPainterPath());
    kept.outlined = false;
    kept.prepared = false;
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
