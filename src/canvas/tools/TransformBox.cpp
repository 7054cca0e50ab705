/*
 * Finds, grips, drags and paints the box around the picked paths. PickedBounds makes the box,
 * GripAt tells what a press on it holds, and DragMap turns that grip and the mouse's way since the
 * press into one map, worked out from the box as it was at the press. Nothing is kept between
 * calls. The handle numbering ties the parts together: even numbers are corners, and the opposite
 * handle is four further on, so HandleAt's tables and the tests on handle numbers must change
 * together.
 */
#include "canvas/tools/TransformBox.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "canvas/CanvasStyle.h"
#include "canvas/tools/PathPicking.h"

namespace transform_box {

namespace {

// A scale factor from where a handle was and where it is now, about `fixed`;
// none along an axis the box has no extent on.
double Factor(double fixed, double was, double now) { return was != fixed ? (now - fixed) / (was - fixed) : 1.0; }

double Sign(double value) { return value < 0.0 ? -1.0 : 1.0; }

bool IsCorner(int handle) { return handle % 2 == 0; }
// Top and bottom handles scale only the height, left and right only the width.
bool ScalesWidth(int handle) { return handle != 1 && handle != 5; }
bool ScalesHeight(int handle) { return handle != 3 && handle != 7; }

Affine Scaling(int handle, const QRectF& box, QPointF from, QPointF to, DragKeys keys) {
  const QPointF grabbed = HandleAt(box, handle);
  // The handle moves by the mouse's offset and does not jump to the mouse, so a press slightly
  // beside it does not change the scale.
  const QPointF moved = grabbed + (to - from);
  // Adding four modulo eight gives the opposite handle: 7 (left) leads to 3 (right).
  const QPointF fixed = keys.alt ? box.center() : HandleAt(box, (handle + kHandleCount / 2) % kHandleCount);
  // With a box from 0 to 100 and its right handle dragged to 150, the factor about the left side
  // is 1.5; about the centre it is (150 - 50) / (100 - 50) = 2. Dragging past the fixed point
  // makes it negative, which mirrors the box.
  double sx = ScalesWidth(handle) ? Factor(fixed.x(), grabbed.x(), moved.x()) : 1.0;
  double sy = ScalesHeight(handle) ? Factor(fixed.y(), grabbed.y(), moved.y()) : 1.0;
  double cx = fixed.x();
  double cy = fixed.y();
  if (keys.shift) {
    if (IsCorner(handle)) {
      // The larger of the two wins; each axis keeps its own side, so the box may still flip.
      const double both = std::max(std::fabs(sx), std::fabs(sy));
      sx = Sign(sx) * both;
      sy = Sign(sy) * both;
    } else if (ScalesWidth(handle)) {
      // The other axis follows by size alone, about the box's middle, so pulling a side handle
      // across the box flips only the axis being dragged.
      sy = std::fabs(sx);
      cy = box.center().y();
    } else {
      sx = std::fabs(sy);
      cx = box.center().x();
    }
  }
  return Affine::ScalingAbout(sx, sy, cx, cy);
}

Affine Rotation(const QRectF& box, QPointF from, QPointF to, DragKeys keys) {
  const QPointF centre = box.center();
  const QPointF a = from - centre;
  const QPointF b = to - centre;
  // A point on the centre has no direction to measure an angle from.
  if ((a.x() == 0 && a.y() == 0) || (b.x() == 0 && b.y() == 0)) return Affine{};
  // The cross and dot products give the signed turn from a to b, between minus and plus half a
  // turn, whatever their distances from the centre. From (10, 0) to (0, 10) they are 100 and 0: a
  // quarter turn.
  double angle = std::atan2(a.x() * b.y() - a.y() * b.x(), a.x() * b.x() + a.y() * b.y());
  if (keys.shift) {
    const double step = kRotationStepDegrees * std::numbers::pi / 180.0;
    // A turn of 50 degrees is 3.33 steps, which rounds to 3 and gives 45.
    angle = std::round(angle / step) * step;
  }
  return Affine::RotationAbout(angle, centre.x(), centre.y());
}

// QRectF's own union leaves out a rectangle with neither width nor height; this one still counts
// its position.
QRectF Joined(const QRectF& a, const QRectF& b) {
  return QRectF(QPointF(std::min(a.left(), b.left()), std::min(a.top(), b.top())),
                QPointF(std::max(a.right(), b.right()), std::max(a.bottom(), b.bottom())));
}

QPointF OnScreen(const CViewTransform& view, QPointF drawing) {
  const CViewTransform::Position p = view.ToScreen({drawing.x(), drawing.y()});
  const double limit = CViewTransform::kScreenLimit;
  return QPointF(std::clamp(p.x, -limit, limit), std::clamp(p.y, -limit, limit));
}

QRectF ScreenBox(const QRectF& box, const CViewTransform& view) {
  return QRectF(OnScreen(view, box.topLeft()), OnScreen(view, box.bottomRight()));
}

}  // namespace

std::optional<QRectF> PickedBounds(std::span<const CBezierPath> paths) {
  // Starting from no box, not from an empty one at the origin, keeps the origin from stretching
  // the result.
  std::optional<QRectF> bounds;
  for (const CBezierPath& path : paths) {
    if (path.m_points.empty() || !path.HasSelectedAnchor()) continue;
    const QRectF box = path_picking::CurveBounds(path);
    bounds = bounds ? Joined(*bounds, box) : box;
  }
  return bounds;
}

QPointF HandleAt(const QRectF& box, int handle) {
  const double xs[kHandleCount] = {box.left(),  box.center().x(), box.right(), box.right(),
                                   box.right(), box.center().x(), box.left(),  box.left()};
  const double ys[kHandleCount] = {box.top(),    box.top(),    box.top(),    box.center().y(),
                                   box.bottom(), box.bottom(), box.bottom(), box.center().y()};
  const int i = std::clamp(handle, 0, kHandleCount - 1);
  return QPointF(xs[i], ys[i]);
}

// The order of the tests decides where areas overlap: handles first, the lowest number winning on
// a small box, then the box itself, and rotation only outside both.
Grip GripAt(const QRectF& box, QPointF at, double unitsPerPixel) {
  const double reach = canvas_style::kTransformHandleReach * unitsPerPixel;
  for (int handle = 0; handle < kHandleCount; ++handle) {
    // On a flat box the handles of its missing extent would scale nothing,
    // and they lie on the curve, which a press there is meant to move.
    if ((box.height() == 0 && !ScalesWidth(handle)) || (box.width() == 0 && !ScalesHeight(handle))) continue;
    const QPointF offset = at - HandleAt(box, handle);
    if (std::fabs(offset.x()) < reach && std::fabs(offset.y()) < reach) return Grip{GripKind::Scale, handle};
  }
  const QRectF held = box.adjusted(-reach, -reach, reach, reach);
  if (held.contains(at)) return Grip{GripKind::Move, -1};
  const double zone = reach + canvas_style::kRotationZone * unitsPerPixel;
  for (int corner = 0; corner < kHandleCount; corner += 2) {
    const QPointF offset = at - HandleAt(box, corner);
    if (std::fabs(offset.x()) < zone && std::fabs(offset.y()) < zone) return Grip{GripKind::Rotate, corner};
  }
  return Grip{};
}

Affine DragMap(const Grip& grip, const QRectF& box, QPointF from, QPointF to, DragKeys keys) {
  switch (grip.kind) {
    case GripKind::Move:
      // Whole units, so that every point moves alike however its coordinates round.
      return Affine::Translation(std::round(to.x() - from.x()), std::round(to.y() - from.y()));
    case GripKind::Scale:
      return Scaling(grip.handle, box, from, to, keys);
    case GripKind::Rotate:
      return Rotation(box, from, to, keys);
    case GripKind::None:
      break;
  }
  return Affine{};
}

void Paint(QPainter& painter, const QRectF& box, const CViewTransform& view) {
  // Handles are placed on the box already turned into screen pixels, so they keep their size at
  // every zoom.
  const QRectF screen = ScreenBox(box, view);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPen outline{QColor::fromRgba(canvas_style::kTransformBox)};
  outline.setWidth(canvas_style::kTransformBoxLineWidth);
  painter.setPen(outline);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(screen);
  painter.setBrush(QColor::fromRgba(canvas_style::kTransformHandleFill));
  const double half = canvas_style::kTransformHandleSide / 2;
  for (int handle = 0; handle < kHandleCount; ++handle) {
    const QPointF centre = HandleAt(screen, handle);
    painter.drawRect(QRectF(centre.x() - half, centre.y() - half, canvas_style::kTransformHandleSide,
                            canvas_style::kTransformHandleSide));
  }
  painter.restore();
}

// Half a handle, the line's width and two spare pixels surround the box, so this reach must grow
// with anything Paint draws further out. The result is cut to the canvas with a margin of two
// pixels on each side.
QRect PaintedPixels(const QRectF& box, const CViewTransform& view, QSize size) {
  const double reach = canvas_style::kTransformHandleSide / 2 + canvas_style::kTransformBoxLineWidth + 2;
  const QRectF screen = ScreenBox(box, view).adjusted(-reach, -reach, reach, reach);
  return screen.toAlignedRect() & QRect(QPoint(-2, -2), size + QSize(4, 4));
}

}  // namespace transform_box
