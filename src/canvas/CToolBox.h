#pragma once

#include "canvas/CDeleteAnchorTool.h"
#include "canvas/CPenTool.h"
#include "canvas/CRangeSelectTool.h"
#include "canvas/CSelectTool.h"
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
