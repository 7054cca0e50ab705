/*
 * Makes each tool once and lends out pointers by table row; the box keeps ownership.
 */
#include "canvas/tools/CToolBox.h"

CToolBox::CToolBox() {
  for (std::size_t i = 0; i < m_tools.size(); ++i) m_tools[i] = tool_table::kRows[i].make();
}

CCanvasTool* CToolBox::For(ToolMode mode) {
  const std::size_t index = tool_table::IndexOf(mode);
  return index < m_tools.size() ? m_tools[index].get() : nullptr;
}
