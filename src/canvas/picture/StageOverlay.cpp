/*
 * Marks the stage's edge and surroundings over a painted viewport. OnScreen turns the stage into
 * whole pixels through the view, and Paint grows that rectangle into a ring, then fills the
 * outside and the ring through separate clips.
 */
#include "canvas/picture/StageOverlay.h"

#include <QColor>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

#include "canvas/CanvasStyle.h"

namespace stage_overlay {

namespace {

int ScreenPixel(double value) {
  const double limit = CViewTransform::kScreenLimit;
  // Clamped while still a double, since converting a value beyond int's range is undefined.
  return static_cast<int>(std::clamp(std::round(value), -limit, limit));
}

}  // namespace

QRect OnScreen(const Stage& stage, const CViewTransform& view) {
  const CViewTransform::Position topLeft = view.ToScreen({0.0, 0.0});
  const CViewTransform::Position bottomRight =
      view.ToScreen({static_cast<double>(stage.width), static_cast<double>(stage.height)});
  // Both corners are rounded before subtracting: edges at 10.4 and 20.6 become 10 and 21, so the
  // width is 11 and the last pixel 20.
  const QPoint first(ScreenPixel(topLeft.x), ScreenPixel(topLeft.y));
  const QPoint beyond(ScreenPixel(bottomRight.x), ScreenPixel(bottomRight.y));
  // However far out the view is zoomed, the stage keeps a pixel.
  return QRect(first, QSize(std::max(1, beyond.x() - first.x()), std::max(1, beyond.y() - first.y())));
}

void Paint(QPainter& painter, QSize size, const Stage& stage, const CViewTransform& view) {
  const QRect viewport(QPoint(), size);
  const QRect inside = OnScreen(stage, view);
  // Nothing to mark while the stage covers the whole viewport.
  if (inside.contains(viewport)) return;
  const QRect ring = inside.adjusted(-canvas_style::kStageOutlineWidth, -canvas_style::kStageOutlineWidth,
                                     canvas_style::kStageOutlineWidth, canvas_style::kStageOutlineWidth);
  painter.save();
  painter.setClipRegion(QRegion(viewport).subtracted(QRegion(ring)), Qt::IntersectClip);
  painter.fillRect(viewport, QColor::fromRgba(canvas_style::kStageOutsideTint));
  painter.restore();
  // The first clip has to be restored before this one: the two regions share no pixel, so
  // intersecting them would leave no outline.
  painter.save();
  painter.setClipRegion(QRegion(ring).subtracted(QRegion(inside)), Qt::IntersectClip);
  painter.fillRect(ring & viewport, QColor::fromRgba(canvas_style::kStageOutline));
  painter.restore();
}

}  // namespace stage_overlay
