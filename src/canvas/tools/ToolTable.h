#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "canvas/tools/CCanvasTool.h"
#include "canvas/tools/CDeleteAnchorTool.h"
#include "canvas/tools/CPenTool.h"
#include "canvas/tools/CPencilTool.h"
#include "canvas/tools/CRangeSelectTool.h"
#include "canvas/tools/CSelectTool.h"
#include "canvas/tools/CShapeTool.h"
#include "canvas/tools/CTransformTool.h"
#include "framework/StringIds.h"
#include "model/ToolMode.h"

// One tool as the program offers it: the mode it sets, its item in the tool
// menu, its button on the left toolbar and the canvas tool that handles the
// mouse while it is in use. The command's own string holds the status-bar
// prompt and the button's tooltip, as for every command. The key, if any,
// chooses the tool while the canvas or the timeline has focus; the menu text
// names the same key after its tab.
struct ToolRow {
  ToolMode mode;
  StringId menuText;
  StringId caption;
  // Index into the left toolbar's image strip.
  int image;
  std::unique_ptr<CCanvasTool> (*make)();
  // In Qt's portable key-sequence text; empty for a tool without a key.
  std::string_view key = {};

  // The command that chooses the mode, as the document routes it.
  constexpr CommandId Command() const { return ToolCommandOf(mode); }
};

namespace tool_table {

template <class Tool>
std::unique_ptr<CCanvasTool> Make() {
  return std::make_unique<Tool>();
}

template <ShapeKind Kind>
std::unique_ptr<CCanvasTool> MakeShape() {
  return std::make_unique<CShapeTool>(Kind);
}

// In the order of the tool menu and the left toolbar. Modes may share a tool
// class (its behaviour is the same), and a mode may share a caption with
// another when its tooltip tells them apart.
inline constexpr std::array kRows = std::to_array<ToolRow>({
    {TOOL_SELECT, IDS_MENU_TOOL_SELECT, IDS_CAPTION_SELECT, 0, &Make<CSelectTool>, "V"},
    {TOOL_DIRECT_SELECT, IDS_MENU_TOOL_DIRECT_SELECT, IDS_CAPTION_SELECT, 1, &Make<CSelectTool>, "A"},
    {TOOL_RANGE_SELECT, IDS_MENU_TOOL_RANGE_SELECT, IDS_CAPTION_RANGE, 2, &Make<CRangeSelectTool>, "M"},
    {TOOL_PEN, IDS_MENU_TOOL_PEN, IDS_CAPTION_PEN, 3, &Make<CPenTool>, "P"},
    {TOOL_ADD_ANCHOR, IDS_MENU_TOOL_ADD_ANCHOR, IDS_CAPTION_ADD, 4, &Make<CPenTool>, "="},
    {TOOL_DELETE_ANCHOR, IDS_MENU_TOOL_DELETE_ANCHOR, IDS_CAPTION_DELETE, 5, &Make<CDeleteAnchorTool>, "-"},
    {TOOL_ELLIPSE, IDS_MENU_TOOL_ELLIPSE, IDS_CAPTION_ELLIPSE, 6, &MakeShape<ShapeKind::Ellipse>, "O"},
    {TOOL_RECTANGLE, IDS_MENU_TOOL_RECTANGLE, IDS_CAPTION_RECTANGLE, 7, &MakeShape<ShapeKind::Rectangle>, "R"},
    {TOOL_PENCIL, IDS_MENU_TOOL_PENCIL, IDS_CAPTION_PENCIL, 8, &Make<CPencilTool>, "Y"},
    {TOOL_TRANSFORM, IDS_MENU_TOOL_TRANSFORM, IDS_CAPTION_TRANSFORM, 9, &Make<CTransformTool>, "Q"},
});

// Where the mode's row stands in kRows; kRows.size() for a mode without one.
constexpr std::size_t IndexOf(ToolMode mode) {
  std::size_t index = 0;
  while (index < kRows.size() && kRows[index].mode != mode) ++index;
  return index;
}

// Every routed mode has exactly one row, and every row a routed command:
// otherwise a tool would be chosen with nothing shown for it, or shown with
// nothing that chooses it.
constexpr bool RowsMatchCommands() {
  if (kRows.size() != kToolModeCommands.size()) return false;
  for (const ToolCommand& tool : kToolModeCommands) {
    if (IndexOf(tool.mode) == kRows.size()) return false;
  }
  for (const ToolRow& row : kRows) {
    if (row.Command() == ID_SEPARATOR) return false;
  }
  return true;
}
static_assert(RowsMatchCommands(), "each mode of kToolModeCommands needs one row in tool_table::kRows");

}  // namespace tool_table
