#include "canvas/tools/CRangeSelectTool.h"

#include "canvas/Marquee.h"
#include "model/CNimloStudioDoc.h"

bool CRangeSelectTool::Press(CToolContext context, CPoint point) {
  // Only a press after an earlier marquee may grab, so the first press after
  // choosing the tool always starts a marquee, even on an anchor.
  const bool mayGrab = marquee::IsPresent(context.marquee);
  for (CBezierPath& path : context.doc.m_paths) {
    if (mayGrab) {
      path.HitAnchor(context.HitAt(point));
    } else {
      path.SetGrabbed(-1);
    }
  }
  context.marquee = marquee::At(point.x, point.y);
  // The picture follows at the next move or the release.
  return false;
}

void CRangeSelectTool::Drag(CToolContext context, CPoint point) {
  CNimloStudioDoc& doc = context.doc;
  // Only the current path is asked about a grab, although every path looked for one.
  if (doc.HasCurrentPath() && doc.m_paths[doc.m_currentPath].IsAnchorGrabbed()) {
    if (doc.m_paths[doc.m_currentPath].DragSelection(point.x, point.y)) doc.SetModifiedFlag();
    return;
  }
  context.marquee.right = point.x;
  context.marquee.bottom = point.y;
}

bool CRangeSelectTool::Release(CToolContext context) {
  CNimloStudioDoc& doc = context.doc;
  for (std::int32_t i = 0; i < doc.PathCount(); ++i) {
    if (doc.m_paths[i].SelectAnchorsInRect(context.marquee)) {
      doc.m_currentPath = i;
      break;
    }
  }
  return true;
}
