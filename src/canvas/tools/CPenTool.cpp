/*
 * Builds paths segment by segment from mouse gestures. Press appends an anchor and records it in
 * m_gesture, Drag reshapes the handles around that anchor, and Release ends the gesture and, after
 * a closing press, moves the current index past the last path. An outgoing handle waits in
 * m_outgoing between gestures, because the segment it belongs to is appended only by the next
 * press.
 */
#include "canvas/tools/CPenTool.h"

#include <algorithm>
#include <cmath>

#include "canvas/tools/PenSegment.h"
#include "model/CNimloStudioDoc.h"

namespace {

double Distance(CPoint a, CPoint b) {
  return std::hypot(static_cast<double>(a.x) - b.x, static_cast<double>(a.y) - b.y);
}

std::int32_t InRange(std::int64_t value) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(value, -CBezierPath::kMaxCoordinate, CBezierPath::kMaxCoordinate));
}

// The handle opposite `handle` about `anchor`, pinned into the coordinate range.
CPoint Mirrored(CPoint anchor, CPoint handle) {
  // An anchor at 10 and a handle at 14 give 20 - 14 = 6. The sum is taken in 64 bits and clamped
  // because it can reach three times the coordinate limit.
  return CPoint{InRange(2 * std::int64_t{anchor.x} - handle.x), InRange(2 * std::int64_t{anchor.y} - handle.y)};
}

}  // namespace

std::optional<CPoint> CPenTool::TakeOutgoing(const CNimloStudioDoc& doc) {
  // The exchange empties m_outgoing even when the checks below fail, so a stale handle is never
  // offered twice.
  const std::optional<Outgoing> outgoing = std::exchange(m_outgoing, std::nullopt);
  if (!outgoing || outgoing->path != doc.m_currentPath || !doc.HasCurrentPath()) return std::nullopt;
  const CBezierPath& path = doc.m_paths[static_cast<std::size_t>(doc.m_currentPath)];
  // Another count or end point means the path changed since the drag; the next segment then starts
  // straight.
  if (path.m_points.size() != outgoing->count || path.LastPoint() != outgoing->anchor) return std::nullopt;
  return outgoing->handle;
}

bool CPenTool::Press(CToolContext context, CPoint press) {
  CNimloStudioDoc& doc = context.doc;
  const CPoint point = CBezierPath::ClampPoint(press);
  // Must come before the append, which changes the count and last point it compares.
  const std::optional<CPoint> outgoing = TakeOutgoing(doc);
  m_gesture.reset();
  // A negative index matches neither branch, so such a press draws nothing.
  if (doc.m_currentPath >= doc.PathCount()) {
    // The index stays: it equalled the old count, so it now names the new path.
    doc.m_paths.emplace_back(point).m_style = doc.m_currentStyle;
    m_gesture = Gesture{doc.m_currentPath, 0, std::nullopt};
    doc.SetModifiedFlag();
  } else if (doc.m_currentPath >= 0) {
    CBezierPath& path = doc.m_paths[static_cast<std::size_t>(doc.m_currentPath)];
    if (path.m_style.closed) return true;
    // Four points are one segment, that is two anchors, the least that can be closed.
    const bool closing = path.m_points.size() >= 4 && CBezierPath::IsHit(path.m_points.front(), context.HitAt(press));
    PenSegment segment = PenSegment::Between(path.LastPoint(), closing ? path.m_points.front() : point);
    if (outgoing) segment.c1 = *outgoing;
    path.AppendSegment(segment.c1, segment.c2, segment.end);
    const auto anchor = static_cast<std::int32_t>(path.m_points.size() - 1);
    m_gesture = Gesture{doc.m_currentPath, anchor, std::nullopt};
    if (closing) {
      path.m_style.closed = true;
      // Its presence also tells Release that this press closed the path.
      m_gesture->firstHandleBefore = path.m_points[1];
    }
    doc.SetModifiedFlag();
  }
  return true;
}

void CPenTool::Drag(CToolContext context, CPoint point) {
  CNimloStudioDoc& doc = context.doc;
  if (!m_gesture || m_gesture->path != doc.m_currentPath || !doc.HasCurrentPath()) return;
  CBezierPath& path = doc.m_paths[static_cast<std::size_t>(doc.m_currentPath)];
  const auto index = static_cast<std::size_t>(m_gesture->anchor);
  if (index >= path.m_points.size()) return;
  const CPoint anchor = path.m_points[index];
  const CPoint mouse = CBezierPath::ClampPoint(point);
  const bool dragged = Distance(mouse, anchor) > context.dragStart;
  if (index == 0) {
    // A path's first anchor has no incoming handle; its outgoing one waits
    // for the first segment.
    m_outgoing = dragged ? std::optional<Outgoing>(Outgoing{m_gesture->path, 1, anchor, mouse}) : std::nullopt;
    return;
  }
  CPoint& incoming = path.m_points[index - 1];
  CPoint* firstHandle = m_gesture->firstHandleBefore ? &path.m_points[1] : nullptr;
  if (!dragged) {
    // Only the second control point is put back; the first may hold the outgoing handle of the
    // previous anchor.
    incoming = PenSegment::Between(path.m_points[index - 3], anchor).c2;
    if (firstHandle != nullptr) *firstHandle = *m_gesture->firstHandleBefore;
    m_outgoing.reset();
    return;
  }
  // Pressing Alt midway leaves the incoming handle where the last move without Alt put it.
  if (!context.keys.alt) incoming = Mirrored(anchor, mouse);
  if (firstHandle != nullptr) {
    *firstHandle = mouse;
  } else {
    m_outgoing = Outgoing{m_gesture->path, path.m_points.size(), anchor, mouse};
  }
  doc.SetModifiedFlag();
}

bool CPenTool::Release(CToolContext context) {
  CNimloStudioDoc& doc = context.doc;
  const std::optional<Gesture> gesture = std::exchange(m_gesture, std::nullopt);
  if (!gesture || !gesture->firstHandleBefore || gesture->path != doc.m_currentPath) return false;
  // The path is closed: the next press starts another.
  doc.m_currentPath = doc.PathCount();
  return true;
}
