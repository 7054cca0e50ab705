#include "canvas/tools/CPencilTool.h"

#include <algorithm>

#include "model/CNimloStudioDoc.h"
#include "model/CurveFitting.h"

double CPencilTool::ToleranceAt(double unitsPerPixel) {
  return std::max(kTolerancePixels * unitsPerPixel, kLeastTolerance);
}

bool CPencilTool::Press(CToolContext context, CPoint press) {
  CNimloStudioDoc& doc = context.doc;
  const CPoint point = CBezierPath::ClampPoint(press);
  m_stroke.assign(1, point);
  // Appended within the gesture's edit, so the history records it without notice.
  doc.m_paths.push_back(CBezierPath::FromPoints({point}, doc.m_currentStyle));
  m_path = doc.PathCount() - 1;
  // Current while it grows, so each move repaints only the piece it adds.
  doc.m_currentPath = m_path;
  return true;
}

void CPencilTool::Drag(CToolContext context, CPoint dragged) {
  CNimloStudioDoc& doc = context.doc;
  if (m_path < 0 || m_path >= doc.PathCount()) return;
  const CPoint point = CBezierPath::ClampPoint(dragged);
  if (point == m_stroke.back()) return;
  const CPoint last = m_stroke.back();
  m_stroke.push_back(point);
  doc.m_paths[m_path].AppendSegment(last, point, point);
  doc.SetModifiedFlag();
}

bool CPencilTool::Release(CToolContext context) {
  CNimloStudioDoc& doc = context.doc;
  const std::int32_t index = m_path;
  m_path = -1;
  if (index < 0 || index >= doc.PathCount()) return false;
  std::vector<CPoint> fitted = curve_fitting::Fit(m_stroke, ToleranceAt(context.unitsPerPixel));
  m_stroke.clear();
  if (fitted.size() < 4) {
    // A click without a stroke draws nothing; the path came with this gesture,
    // so taking it away again leaves the history no step.
    doc.m_paths.erase(doc.m_paths.begin() + index);
    doc.m_currentPath = -1;
    return true;
  }
  doc.m_paths[index].m_points = std::move(fitted);
  doc.m_currentPath = index;
  doc.SetModifiedFlag();
  return true;
}
