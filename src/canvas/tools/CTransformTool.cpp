/*
 * Picks whole paths and moves, scales or turns them through one box. Press chooses between the
 * box's grips, a path under the mouse and a marquee. For a transform, Hold copies the picked
 * paths' points, Follow maps those copies to the mouse on each Drag, and Release follows once more
 * if it has a probe, then drops them; for a marquee, Release picks what it touched. A path counts
 * as picked when it has a selected anchor, so the picking lives in the document and not in the
 * tool.
 */
#include "canvas/tools/CTransformTool.h"

#include <algorithm>
#include <optional>

#include "canvas/Marquee.h"
#include "canvas/tools/PathPicking.h"
#include "model/Affine.h"
#include "model/CNimloStudioDoc.h"

namespace {

// Takes the probe's position, where the mouse really is, and falls back to the point when there is
// no probe.
QPointF Exact(const CToolContext& context, CPoint point) {
  const HitProbe probe = context.HitAt(point);
  return QPointF(probe.x, probe.y);
}

bool IsPicked(const CBezierPath& path) { return path.HasSelectedAnchor(); }

void SetPicked(CNimloStudioDoc& doc, std::int32_t index, bool picked) {
  CBezierPath& path = doc.m_paths[index];
  // A path with some anchors selected already counts as picked and keeps its selection as it is.
  // Unpicking goes on even without a selected anchor if control points are selected, so that they
  // are cleared too.
  if (IsPicked(path) == picked && (picked || path.m_selected.empty())) return;
  doc.NoteChangingPath(index);
  path.m_selected.clear();
  if (!picked) return;
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(path.m_points.size()); i += 3) path.m_selected.push_back(i);
}

void UnpickAll(CNimloStudioDoc& doc) {
  for (std::int32_t i = 0; i < doc.PathCount(); ++i) SetPicked(doc, i, false);
}

// The topmost picked path, or none, as the current path.
void CurrentIsTopmostPicked(CNimloStudioDoc& doc) {
  doc.m_currentPath = -1;
  for (std::int32_t i = doc.PathCount(); i-- > 0;) {
    if (IsPicked(doc.m_paths[i])) {
      doc.m_currentPath = i;
      return;
    }
  }
}

}  // namespace

bool CTransformTool::Press(CToolContext context, CPoint point) {
  CNimloStudioDoc& doc = context.doc;
  m_gesture = Gesture::None;
  m_held.clear();
  const QPointF at = Exact(context, point);
  const std::optional<QRectF> box = transform_box::PickedBounds(doc.m_paths);
  const transform_box::Grip grip =
      box ? transform_box::GripAt(*box, at, context.unitsPerPixel) : transform_box::Grip{};
  // Scale and rotate grips win over a path beneath them. A Move grip is tried only after the
  // paths, so a press inside the box can still pick another path.
  if (grip.kind == transform_box::GripKind::Scale || grip.kind == transform_box::GripKind::Rotate) {
    Hold(doc, grip, *box, at);
    return true;
  }
  const std::int32_t hit = path_picking::TopmostAt(doc.m_paths, context.HitAt(point));
  if (hit >= 0 && context.keys.shift) {
    // No gesture starts here, so moving on after a Shift+press drags nothing.
    SetPicked(doc, hit, !IsPicked(doc.m_paths[hit]));
    CurrentIsTopmostPicked(doc);
    return true;
  }
  if (hit >= 0) {
    // A path already picked keeps the others picked with it, so dragging one moves them all.
    if (!IsPicked(doc.m_paths[hit])) {
      UnpickAll(doc);
      SetPicked(doc, hit, true);
    }
    doc.m_currentPath = hit;
    // The box is measured again because the picking above may have changed what it surrounds.
    Hold(doc, transform_box::Grip{transform_box::GripKind::Move, -1}, *transform_box::PickedBounds(doc.m_paths), at);
    return true;
  }
  // No path is under the mouse here, but a gap inside the box still moves the picked paths.
  if (grip.kind == transform_box::GripKind::Move) {
    Hold(doc, grip, *box, at);
    return true;
  }
  // With Shift the earlier picks stay, and the marquee adds to them.
  if (!context.keys.shift) {
    UnpickAll(doc);
    doc.m_currentPath = -1;
  }
  m_gesture = Gesture::Marquee;
  context.marquee = marquee::At(point.x, point.y);
  return true;
}

void CTransformTool::Drag(CToolContext context, CPoint point) {
  if (m_gesture == Gesture::Transform) {
    Follow(context, Exact(context, point));
  } else if (m_gesture == Gesture::Marquee) {
    context.marquee.right = point.x;
    context.marquee.bottom = point.y;
  }
}

bool CTransformTool::Release(CToolContext context) {
  const Gesture gesture = m_gesture;
  m_gesture = Gesture::None;
  if (gesture == Gesture::Marquee) {
    // Must read the marquee before the next line takes it away.
    PickTouched(context);
    context.marquee = marquee::Absent();
  } else if (gesture == Gesture::Transform && context.probe) {
    // The button may come up where no move was reported; without a probe the last Drag stands.
    Follow(context, QPointF(context.probe->x, context.probe->y));
  }
  m_held.clear();
  return gesture != Gesture::None;
}

bool CTransformTool::Nudges(const CNimloStudioDoc& doc) const {
  return std::any_of(doc.m_paths.begin(), doc.m_paths.end(), IsPicked);
}

bool CTransformTool::Nudge(CToolContext context, CPoint by) {
  CNimloStudioDoc& doc = context.doc;
  const Affine shift = Affine::Translation(by.x, by.y);
  bool moved = false;
  for (std::int32_t i = 0; i < doc.PathCount(); ++i) {
    CBezierPath& path = doc.m_paths[i];
    if (!IsPicked(path)) continue;
    doc.NoteChangingPath(i);
    for (CPoint& p : path.m_points) {
      const CPoint to = shift.Apply(p);
      // Set only when a point lands elsewhere, so a nudge without effect does not mark the
      // document modified.
      moved = moved || to != p;
      p = to;
    }
  }
  if (moved) doc.SetModifiedFlag();
  return moved;
}

void CTransformTool::Hold(CNimloStudioDoc& doc, const transform_box::Grip& grip, const QRectF& box, QPointF from) {
  m_gesture = Gesture::Transform;
  m_grip = grip;
  m_box = box;
  m_from = from;
  m_held.clear();
  for (std::int32_t i = 0; i < doc.PathCount(); ++i) {
    if (!IsPicked(doc.m_paths[i])) continue;
    // Noted once at the press: the history keeps the paths as they were before the gesture.
    doc.NoteChangingPath(i);
    m_held.push_back(Held{i, doc.m_paths[i].m_points});
  }
}

void CTransformTool::Follow(CToolContext context, QPointF at) {
  CNimloStudioDoc& doc = context.doc;
  const Affine map = transform_box::DragMap(m_grip, m_box, m_from, at,
                                            transform_box::DragKeys{context.keys.shift, context.keys.alt});
  bool moved = false;
  for (const Held& held : m_held) {
    if (held.index >= doc.PathCount()) continue;
    std::vector<CPoint>& points = doc.m_paths[held.index].m_points;
    // A path whose number of points has changed no longer fits its held copy and is left alone.
    if (points.size() != held.points.size()) continue;
    for (std::size_t i = 0; i < points.size(); ++i) {
      // Maps the held copy, not the current point, so moves do not add up: dragged by 5 and then
      // to 8 from the press, a point at 100 goes to 105 and then 108, not 113.
      const CPoint to = map.Apply(held.points[i]);
      moved = moved || to != points[i];
      points[i] = to;
    }
  }
  if (moved) doc.SetModifiedFlag();
}

void CTransformTool::PickTouched(CToolContext context) {
  CNimloStudioDoc& doc = context.doc;
  const CRect& m = context.marquee;
  if (!marquee::IsPresent(m)) return;
  // A marquee dragged up and left has its edges swapped: from (50, 40) to (10, 20) it becomes left
  // 10, top 20, right 50, bottom 40.
  const QRectF area = QRectF(QPointF(m.left, m.top), QPointF(m.right, m.bottom)).normalized();
  for (std::int32_t i = 0; i < doc.PathCount(); ++i) {
    if (path_picking::Touches(doc.m_paths[i], area)) SetPicked(doc, i, true);
  }
  CurrentIsTopmostPicked(doc);
}
