/*
 * Draws a closed path from a drag. Press appends a path of one point, Drag rebuilds its points
 * from the press and the mouse, and Release either selects its anchors or takes the path away if
 * it still has one point. Drag and Release both ask Live first, so they leave the drawing alone
 * once that path is no longer last and current.
 */
#include "canvas/tools/CShapeTool.h"

#include <cmath>
#include <vector>

#include "canvas/tools/ShapeGeometry.h"
#include "model/CNimloStudioDoc.h"

namespace {

double Distance(CPoint a, CPoint b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

std::vector<std::int32_t> Anchors(const CBezierPath& path) {
  std::vector<std::int32_t> anchors;
  // Two control points lie between neighbouring anchors, so 7 points give the indices 0, 3 and 6.
  for (std::size_t i = 0; i < path.m_points.size(); i += 3) anchors.push_back(static_cast<std::int32_t>(i));
  return anchors;
}

}  // namespace

bool CShapeTool::Press(CToolContext context, CPoint point) {
  CNimloStudioDoc& doc = context.doc;
  const CPoint press = CBezierPath::ClampPoint(point);
  PathStyle style = doc.m_currentStyle;
  style.closed = true;
  // PathCount is read before the append, so it is the index the new path is about to get.
  m_gesture = Gesture{press, doc.PathCount(), doc.m_currentPath};
  // Until the mouse moves far enough the shape is its press alone.
  doc.m_paths.push_back(CBezierPath::FromPoints({press}, style));
  doc.m_currentPath = m_gesture->path;
  return true;
}

void CShapeTool::Drag(CToolContext context, CPoint point) {
  CNimloStudioDoc& doc = context.doc;
  const std::optional<Gesture> gesture = Live(doc);
  if (!gesture) return;
  const CPoint now = CBezierPath::ClampPoint(point);
  CBezierPath& path = doc.m_paths[static_cast<std::size_t>(gesture->path)];
  if (Distance(now, gesture->press) <= context.dragStart) {
    // Back to one point, which Release takes as a shape not drawn.
    path.m_points = {gesture->press};
    return;
  }
  const CRect box = shape_geometry::DragBox(gesture->press, now, context.keys.shift, context.keys.alt);
  path.m_points = m_kind == ShapeKind::Ellipse ? shape_geometry::Ellipse(box) : shape_geometry::Rectangle(box);
  doc.SetModifiedFlag();
}

bool CShapeTool::Release(CToolContext context) {
  CNimloStudioDoc& doc = context.doc;
  const std::optional<Gesture> gesture = Live(doc);
  // Reset only after Live, which reads m_gesture.
  m_gesture.reset();
  if (!gesture) return false;
  CBezierPath& path = doc.m_paths[static_cast<std::size_t>(gesture->path)];
  // Live has checked that this path is the last, so pop_back removes the right one.
  if (path.m_points.size() == 1) {
    // Appended within this gesture's edit, so taking it back leaves no step.
    doc.m_paths.pop_back();
    doc.m_currentPath = gesture->currentBefore;
    return true;
  }
  doc.ClearSelection();
  path.m_selected = Anchors(path);
  return true;
}

std::optional<CShapeTool::Gesture> CShapeTool::Live(const CNimloStudioDoc& doc) const {
  if (!m_gesture || m_gesture->path != doc.PathCount() - 1 || doc.m_currentPath != m_gesture->path) {
    return std::nullopt;
  }
  return m_gesture;
}
