#pragma once

#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <vector>

#include "canvas/tools/CCanvasTool.h"
#include "canvas/tools/TransformBox.h"

// The transform tool works on whole paths. A press on a path picks it (the
// topmost whose stroke or fill is under the mouse; picking selects every
// anchor of it), Shift+press picks or unpicks one more, a press on empty
// canvas drags a marquee that picks every path it touches. The picked paths
// show one box (transform_box): dragging inside it moves them, a handle
// scales them, the zone outside a corner turns them. Each step maps the
// points the paths had at the press, so rounding happens once per point and
// gesture; the arrow keys move them by whole units.
class CTransformTool : public CCanvasTool {
 public:
  bool Press(CToolContext context, CPoint point) override;
  void Drag(CToolContext context, CPoint point) override;
  bool Release(CToolContext context) override;
  bool Nudges(const CNimloStudioDoc& doc) const override;
  bool Nudge(CToolContext context, CPoint by) override;

 private:
  enum class Gesture { None, Marquee, Transform };

  struct Held {
    std::int32_t index;
    std::vector<CPoint> points;
  };

  // Takes hold of every picked path as it is now.
  void Hold(CNimloStudioDoc& doc, const transform_box::Grip& grip, const QRectF& box, QPointF from);
  // Maps the held paths' points from the press to `at`.
  void Follow(CToolContext context, QPointF at);
  void PickTouched(CToolContext context);

  Gesture m_gesture = Gesture::None;
  transform_box::Grip m_grip;
  QRectF m_box;
  QPointF m_from;
  std::vector<Held> m_held;
};
