/*
 * Works on the press alone; a changed point count marks the document modified.
 */
#include "canvas/tools/CDeleteAnchorTool.h"

#include "model/CNimloStudioDoc.h"

bool CDeleteAnchorTool::Press(CToolContext context, CPoint point) {
  CNimloStudioDoc& doc = context.doc;
  if (!doc.HasCurrentPath()) return true;
  CBezierPath& path = doc.m_paths[doc.m_currentPath];
  const std::size_t before = path.m_points.size();
  path.DeleteAnchorAt(context.HitAt(point));
  if (path.m_points.size() != before) doc.SetModifiedFlag();
  // Comes last, since dropping a path can leave `path` dangling.
  doc.PruneCollapsedPaths();
  return true;
}
