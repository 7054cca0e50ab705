#include "canvas/tools/CToolBox.h"

CCanvasTool* CToolBox::For(ToolMode mode) {
  switch (mode) {
    case TOOL_SELECT:
    case TOOL_DIRECT_SELECT:
      return &m_select;
    case TOOL_RANGE_SELECT:
      return &m_rangeSelect;
    case TOOL_PEN:
    case TOOL_ADD_ANCHOR:
      return &m_pen;
    case TOOL_DELETE_ANCHOR:
      return &m_deleteAnchor;
  }
  return nullptr;
}
