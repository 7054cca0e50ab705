#pragma once

#include "canvas/tools/CDeleteAnchorTool.h"
#include "canvas/tools/CPenTool.h"
#include "canvas/tools/CRangeSelectTool.h"
#include "canvas/tools/CSelectTool.h"
#include "model/ToolMode.h"

// The canvas tools, one per behaviour; several tool modes share one.
class CToolBox {
 public:
  // The tool for the mode, or nullptr for a value outside the six modes.
  CCanvasTool* For(ToolMode mode);

 private:
  CSelectTool m_select;
  CRangeSelectTool m_rangeSelect;
  CPenTool m_pen;
  CDeleteAnchorTool m_deleteAnchor;
};
