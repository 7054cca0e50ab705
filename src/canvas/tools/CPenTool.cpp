#include "canvas/tools/CPenTool.h"

#include "canvas/tools/PenSegment.h"
#include "model/CNimloStudioDoc.h"

bool CPenTool::Press(CToolContext context, CPoint press) {
  CNimloStudioDoc& doc = context.doc;
  const CPoint point = CBezierPath::ClampPoint(press);
  if (doc.m_currentPath >= doc.PathCount()) {
    // The index stays: it equalled the old count, so it now names the new path.
    doc.m_paths.emplace_back(point).m_style = doc.m_currentStyle;
    doc.SetModifiedFlag();
  } else if (doc.m_currentPath >= 0) {
    CBezierPath& path = doc.m_paths[doc.m_currentPath];
    const PenSegment segment = PenSegment::Between(path.LastPoint(), point);
    path.AppendSegment(segment.c1, segment.c2, segment.end);
    doc.SetModifiedFlag();
  }
  return true;
}
