#include "canvas/tools/CSelectTool.h"

#include "model/CNimloStudioDoc.h"

bool CSelectTool::Press(CToolContext context, CPoint point) {
  CNimloStudioDoc& doc = context.doc;
  // Paths after the one picked are not asked, so they keep their selection;
  // a press on empty canvas has asked, and so cleared, every path.
  for (std::int32_t i = 0; i < doc.PathCount(); ++i) {
    if (doc.m_paths[i].SelectPointAt(context.HitAt(point))) {
      doc.m_currentPath = i;
      break;
    }
  }
  return true;
}

void CSelectTool::Drag(CToolContext context, CPoint point) {
  CNimloStudioDoc& doc = context.doc;
  if (!doc.HasCurrentPath()) return;
  if (doc.m_paths[doc.m_currentPath].DragSelection(point.x, point.y)) doc.SetModifiedFlag();
}
