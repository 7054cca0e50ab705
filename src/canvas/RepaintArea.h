#pragma once

#include <QRect>
#include <QSize>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "canvas/navigation/CViewTransform.h"
#include "canvas/Marquee.h"
#include "framework/CPoint.h"
#include "framework/CRect.h"
#include "model/CBezierPath.h"
#include "model/CChangedCurves.h"

// Which part of the canvas a gesture's step changed, so that the view asks
// to repaint only that. A press, a drag or a release of a canvas tool
// changes at most the current path (which may become another one), appends
// a new current path, or moves the marquee; everything a paint shows beyond
// those stays. The area is worked out from what the picture showed of them
// before the step and what it shows after.
namespace repaint_area {

// What the picture shows of the parts a gesture may change.
struct Overlay {
  std::int32_t pathCount = 0;
  // -1 when no path is current.
  std::int32_t current = -1;
  std::vector<CPoint> points;
  std::vector<std::int32_t> selected;
  CRect marquee = ::marquee::Absent();
};

Overlay Capture(const std::vector<CBezierPath>& paths, std::int32_t currentPath, const CRect& marquee);

// The viewport pixels that may differ between the two pictures, an empty
// rectangle when none do; nothing when the step did something else, which
// repaints the whole viewport.
std::optional<QRect> Changed(const Overlay& before, const Overlay& after, const CViewTransform& view, QSize size);

// As Changed, after an edit that says where it changed the curves (undo,
// redo, cut, paste, delete): paths may have come, gone or changed anywhere
// in the list, and `curves` holds every stretch of curve that did; the
// current path's handles and the marquee are compared as Changed does.
QRect ChangedWithCurves(const Overlay& before, const Overlay& after, std::span<const CChangedCurves::Box> curves,
                        const CViewTransform& view, QSize size);

// The viewport pixels that strokes and handles of points within the box
// (min, max) in drawing units can colour; within a pixel of the viewport, so
// that far points cannot overflow.
QRect PixelsReached(CPoint min, CPoint max, const CViewTransform& view, QSize size, double reachPixels);

// How far from its curve a stroke at the view's scale colours pixels.
double CurveReachPixels(const CViewTransform& view);

}  // namespace repaint_area
