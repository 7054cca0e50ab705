#pragma once

#include <QImage>
#include <QPainterPath>
#include <QSize>

#include <cstdint>
#include <span>
#include <vector>

#include "canvas/CCoverageMap.h"
#include "canvas/CSegmentVisibility.h"
#include "canvas/CViewTransform.h"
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
// kept image. The kept image is started afresh when the size changes or when
// a kept path changed or went; a path that is current when the image is
// started is left out of it, so that editing it keeps the image valid. The
// kept image shows the drawing at one scale and place, so a change of either
// starts it afresh too.
//
// Each kept path also keeps the outline of its stroke, so that starting
// afresh strokes only the paths that changed and fills the others' outlines
// again, which covers the same pixels at about half the cost.
//
// A path too long in view for its outline to be kept is stroked in pieces
// instead, and the pieces that could only colour pixels the kept image
// already shows black are left out (piece_stroking): a drawing of many long
// paths crossing the same area covers it after a fraction of their
// segments. The same holds for such a path drawn current over the image.
class CCanvasPicture {
 public:
  void Paint(QPainter& painter, QSize size, std::span<const CBezierPath> paths, std::int32_t currentPath,
             const CRect& marquee, const CViewTransform& view = {});

  // How often the kept image was started afresh; for tests and benchmarks.
  std::int64_t RestartCount() const { return m_restarts; }

 private:
  // One path as the kept image holds it: drawn, or left out because it was
  // current; and, once drawn, the points and the outline it was drawn with,
  // which outlive a fresh start. The outline holds only what can show in
  // the area it was made for, and is kept only for paths of moderate length
  // there (`outlined`); longer ones are outlined again.
  struct KeptPath {
    bool drawn = false;
    bool prepared = false;
    bool outlined = false;
    std::vector<CPoint> points;
    QRectF visible;
    QPainterPath outline;
  };

  bool CanReuse(QSize size, std::span<const CBezierPath> paths, const CViewTransform& view) const;
  void Restart(QSize size, const CViewTransform& view);
  void AddNewCurves(std::span<const CBezierPath> paths, std::int32_t currentPath);
  void StrokeInPieces(QPainter& painter, const CBezierPath& path);
  void PaintCurrentPath(QPainter& painter, const CBezierPath& path, const CViewTransform& view);

  QImage m_curves;
  CViewTransform m_curvesView;
  std::vector<KeptPath> m_kept;
  CCoverageMap m_coverage;  // of m_curves
  CSegmentVisibility m_currentVisibility;
  std::int64_t m_keptCurves = 0;
  std::int64_t m_restarts = 0;
};
