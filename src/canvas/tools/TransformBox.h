#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <optional>
#include <span>

#include "canvas/navigation/CViewTransform.h"
#include "model/Affine.h"
#include "model/CBezierPath.h"

class QPainter;

// The transform tool's box around the picked paths (those holding a selected
// anchor): its eight scale handles, the rotation zones just outside its
// corners, and the map a drag of each makes. Window-free: boxes and points in
// drawing units, reaches in screen pixels turned into drawing units by the
// caller's units per pixel.
namespace transform_box {

// What a press on the box takes hold of.
enum class GripKind { None, Move, Scale, Rotate };

// Handles, clockwise from the top left corner: 0 top left, 1 top, 2 top right,
// 3 right, 4 bottom right, 5 bottom, 6 bottom left, 7 left. Even ones are
// corners. A rotation zone takes its corner's number.
struct Grip {
  GripKind kind = GripKind::None;
  int handle = -1;

  friend bool operator==(const Grip&, const Grip&) = default;
};

// The modifier keys held during a drag.
struct DragKeys {
  // Scaling keeps the aspect; rotation goes in steps of kRotationStepDegrees.
  bool shift = false;
  // Scaling keeps the box's centre where it is instead of the opposite handle.
  bool alt = false;
};

inline constexpr int kHandleCount = 8;
inline constexpr double kRotationStepDegrees = 15.0;

// The box holding the curves of every picked path; nothing when none is picked.
std::optional<QRectF> PickedBounds(std::span<const CBezierPath> paths);
QPointF HandleAt(const QRectF& box, int handle);
// What lies under `at`: a handle within canvas_style::kTransformHandleReach
// pixels, a rotation zone within canvas_style::kRotationZone pixels outside a
// corner, or the box itself (grown by the handle reach, so a flat box can
// still be held).
Grip GripAt(const QRectF& box, QPointF at, double unitsPerPixel);
// The map that a drag of the grip from `from` to `to` makes of the box as it
// was at the press.
Affine DragMap(const Grip& grip, const QRectF& box, QPointF from, QPointF to, DragKeys keys);

// The box's outline and handles, in canvas_style's colours, over the picture.
void Paint(QPainter& painter, const QRectF& box, const CViewTransform& view);
// The pixels Paint may colour.
QRect PaintedPixels(const QRectF& box, const CViewTransform& view, QSize size);

}  // namespace transform_box
