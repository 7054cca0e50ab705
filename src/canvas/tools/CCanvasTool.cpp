#include "canvas/tools/CCanvasTool.h"

void CCanvasTool::Drag(CToolContext, CPoint) {}

bool CCanvasTool::Release(CToolContext) { return false; }
