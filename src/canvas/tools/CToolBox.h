#pragma once

#include <array>
#include <memory>

#include "canvas/tools/CCanvasTool.h"
#include "canvas/tools/ToolTable.h"
#include "model/ToolMode.h"

// The canvas tools, one made by each row of the tool table.
class CToolBox {
 public:
  CToolBox();

  // The tool for the mode, or nullptr for a mode without a row.
  CCanvasTool* For(ToolMode mode);

 private:
  // In the order of tool_table::kRows.
  std::array<std::unique_ptr<CCanvasTool>, tool_table::kRows.size()> m_tools;
};
