#pragma once

#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <span>
#include <vector>

#include "canvas/picture/CBackdropImage.h"
#include "canvas/picture/CCoverageMap.h"
#include "canvas/picture/CDrawingMaskCache.h"
#include "canvas/picture/CReachGrid.h"
#include "canvas/picture/CSegmentVisibility.h"
#include "canvas/picture/CStyledPicture.h"
#include "canvas/picture/CanvasBackdrop.h"
#include "canvas/navigation/CViewTransform.h"
#include "framework/CPoint.h"
#include "framework/CRect.h"
#include "model/CBezierPath.h"

class QPainter;

// The canvas picture for a view that repaints often while little changes:
// paints exactly what PaintCanvas paints, but keeps the white background with
// every curve except the current path's in an image from one paint to the
// next. Stroking dominates a repaint, and during a drag, a pen click or a
// marquee only the current path or nothing at all changes, so most paints
// only copy that image and draw the current path over it.
//
// The picture is the same because every curve is opaque black, aliased: a
// pixel ends black when any curve covers it, whatever order they come in, so
// the current path's curve may come last and new paths may be added to the
// kept image. A path that is current when the image is started is left out
// of it, so that editing it keeps the image valid. When a kept path changed
// or went, only the pixels its old curve could reach are redone: cleared and
// painted again from the other kept curves that reach them, clipped there;
// its new curve is then added like a new path's. The kept image shows the
// drawing at one size, scale and place, so a change of any starts it afresh.
//
// Each kept path may also keep the outline of its stroke, so that starting
// afresh or redoing an area fills the unchanged paths' outlines again instead
// of stroking them, which covers the same pixels at about half the cost. An
// outline takes many times its path's memory, so the outlines kept share a
// budget of bytes: past it, those used least recently are dropped, and their
// paths are outlined again when an area they reach is next redone. Which
// kept paths reach an area is looked up in a grid of tiles over the image
// (CReachGrid), not by visiting every path.
//
// When the kept image starts afresh with many curves to stroke, they are
// stroked in bands of rows, one per core, at the same time
// (banded_stroking), each band stroking only the segments that can reach
// it; the paths count as drawn without a kept outline, as those drawn from
// masks do.
//
// The drawings of the other layers shown with the edited one lie in the kept
// image too, for the same reason: they are painted once into a backdrop
// (CBackdropImage) that the kept image starts from (and a redone area is
// copied back from), and again only when their revision, the size or the view
// changes. The picture is then exactly PaintCanvas of all their paths and the
// edited ones. Tinted drawings (an onion skin) lie at the bottom of the
// backdrop; every curve is black over them, so a curve still ends black
// whatever lies under it.
//
// A path too long in view for its outline to be kept is stroked in pieces
// instead, and the pieces that could only colour pixels the kept image
// already shows black are left out (piece_stroking): a drawing of many long
// paths crossing the same area covers it after a fraction of their
// segments. The same holds for such a path drawn current over the image.
//
// Going from frame to frame of an animation changes every layer's drawing at
// once, and frames come back as playback loops. So the backdrop, when it has
// no tinted drawings, is put together from a cache of each drawing's
// coverage mask at the view (CDrawingMaskCache) instead of being stroked; so
// is the kept image of an edited drawing of moderate paths shown over such a
// backdrop when it starts afresh. Its paths then count as drawn without a
// kept outline, and a redone area outlines them again.
//
// All of the above holds for black curves only. A frame with any path of a
// style of its own, or any layer translucent or hidden, is painted by
// CStyledPicture instead, in the order its layers lie; the kept black image
// stays as it was for when the frame is all black again.
class CCanvasPicture {
 public:
  using Backdrop = CanvasBackdrop;

  // Bytes the kept outlines may take together: those of about 1,700 paths
  // of ten segments in view, so that a drawing of a thousand keeps them all.
  static constexpr std::size_t kDefaultOutlineBudgetBytes = 24 * 1024 * 1024;
  // Fewest segments to stroke on a fresh start for which the work is shared
  // out in bands; fewer are stroked and outlined one by one.
  static constexpr std::int64_t kDefaultBandedSegments = 2'000;

  explicit CCanvasPicture(std::size_t maskLimitBytes = CDrawingMaskCache::kDefaultLimitBytes);

  // How a fresh start strokes: in `bands` bands once it has at least
  // `minSegments` segments to stroke. For tests and benchmarks.
  void SetBanding(int bands, std::int64_t minSegments) {
    m_bands = bands;
    m_bandedSegments = minSegments;
  }
  void SetOutlineBudget(std::size_t bytes) { m_outlineBudget = bytes; }
  std::size_t OutlineBytes() const { return m_outlineBytes; }

  // Paints the picture, or only the part of it inside `area` when that is
  // not empty, leaving the rest of the painter's device as it was.
  void Paint(QPainter& painter, QSize size, std::span<const CBezierPath> paths, std::int32_t currentPath,
             const CRect& marquee, const CViewTransform& view = {}, const Backdrop& backdrop = {},
             const QRect& area = {});

  // How often the kept image was started afresh, and how often only the
  // area of changed kept paths was redone; for tests and benchmarks.
  std::int64_t RestartCount() const { return m_restarts; }
  std::int64_t RedoCount() const { return m_redos; }
  // How many kept curves redos have taken out, changed or gone, in all.
  std::int64_t CurvesTakenOut() const { return m_takenOut; }
  const CDrawingMaskCache& Masks() const { return m_masks; }
  const CStyledPicture& Styled() const { return m_styled; }
  // Whether a frame is painted as black curves, by the kept image.
  static bool IsPlainFrame(std::span<const CBezierPath> paths, const Backdrop& backdrop);
  // For masks made elsewhere to be handed in.
  CDrawingMaskCache& Masks() { return m_masks; }

 private:
  // One path as the kept image holds it: drawn, or left out because it was
  // current; and, once drawn, the points and the outline it was drawn with,
  // which outlive a fresh start. The outline holds only what can show in
  // the area it was made for, and is kept only for paths of moderate length
  // there (`outlined`); longer ones are outlined again. `reach` holds the
  // image pixels its drawn curve can have coloured.
  // `prepared` is false again once a kept outline is dropped for the
  // budget. `indexed` is the reach the path is listed under in the grid;
  // `used` when its outline was last made or filled.
  struct KeptPath {
    bool drawn = false;
    bool prepared = false;
    bool outlined = false;
    std::vector<CPoint> points;
    QRectF visible;
    QPainterPath outline;
    std::size_t outlineBytes = 0;
    std::uint64_t used = 0;
    QRect reach;
    QRect indexed;
  };

  bool CanReuse(QSize size, const CViewTransform& view, const Backdrop& backdrop) const;
  void Restart(QSize size, const CViewTransform& view, const Backdrop& backdrop, std::span<const CBezierPath> paths,
               std::int32_t currentPath);
  // Starts the kept image from the backdrop's mask and the edited drawing's
  // own, when both can be had that way; false when it cannot.
  bool StartFromMasks(std::span<const CBezierPath> paths, std::int32_t currentPath);
  // Takes the drawn curves of kept paths that changed or went out of the
  // image; false when that cannot be done in part and the image must start
  // afresh.
  bool RedoChanged(std::span<const CBezierPath> paths);
  // Moves the kept paths after a run of paths that went or came (a cut, a
  // delete or a paste in the middle of the list) to the places they now
  // have, so that they are not taken for changed paths.
  void FollowShift(std::span<const CBezierPath> paths);
  void RedoArea(const QRect& area, std::span<const CBezierPath> paths);
  void AddNewCurves(std::span<const CBezierPath> paths, std::int32_t currentPath);
  // The image pixels a curve through these points can colour.
  QRect ReachOf(const std::vector<CPoint>& points) const;
  // Keeps the path's points and, when it is of moderate length in view,
  // its outline there.
  void Prepare(KeptPath& kept, const CBezierPath& path, const QRectF& visible);
  void SetOutline(KeptPath& kept, QPainterPath outline);
  // Drops the least recently used outlines while they take more than the budget.
  void TrimOutlines();
  // Fills the kept outline, noting its use.
  void FillKeptOutline(QPainter& painter, KeptPath& kept);
  // The kept path's curve now lies in the image, reaching `reach`.
  void MarkDrawn(std::size_t index, const QRect& reach);
  // Keeps as many paths, forgetting those beyond.
  void ResizeKept(std::size_t count);
  // Strokes the new curves of a fresh start in bands at once, when there
  // are enough of them; the long ones are left to AddNewCurves.
  void StrokeNewInBands(std::span<const CBezierPath> paths, std::int32_t currentPath);
  void StrokeInPieces(QPainter& painter, const CBezierPath& path);
  // `partial`: only a part of the picture is being painted.
  // Strokes the current path with its handles over the whole picture in
  // bands, when it is long and the painter's device allows it; false when
  // it did not. The painter maps the drawing by `view` alone.
  bool StrokeCurrentInBands(QPainter& painter, const CBezierPath& path, const CViewTransform& view);
  // True when its handles were drawn too.
  bool PaintCurrentPath(QPainter& painter, const CBezierPath& path, const CViewTransform& view, bool partial);

  CStyledPicture m_styled;
  QImage m_curves;
  CViewTransform m_curvesView;
  // The other layers' curves, as the kept image starts from them when
  // m_backdropShown.
  CBackdropImage m_backdropImage;
  bool m_backdropShown = false;
  CDrawingMaskCache m_masks;
  std::vector<KeptPath> m_kept;
  CReachGrid m_grid;  // of the kept paths' reach
  std::size_t m_outlineBytes = 0;
  std::size_t m_outlineBudget = kDefaultOutlineBudgetBytes;
  std::uint64_t m_useClock = 0;
  int m_bands = 1;
  std::int64_t m_bandedSegments = kDefaultBandedSegments;
  // The image has just started afresh and no curve was added since.
  bool m_fresh = false;
  CCoverageMap m_coverage;  // of m_curves
  CSegmentVisibility m_currentVisibility;
  std::int64_t m_keptCurves = 0;
  std::int64_t m_restarts = 0;
  std::int64_t m_redos = 0;
  std::int64_t m_takenOut = 0;
};
