/*
 * Defaults for a tool that acts on the press alone: no movement, no repaint, no nudge.
 */
#include "canvas/tools/CCanvasTool.h"

void CCanvasTool::Drag(CToolContext, CPoint) {}

bool CCanvasTool::Release(CToolContext) { return false; }

bool CCanvasTool::Nudges(const CNimloStudioDoc&) const { return false; }

bool CCanvasTool::Nudge(CToolContext, CPoint) { return false; }
