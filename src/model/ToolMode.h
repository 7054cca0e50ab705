#pragma once

#include <array>
#include <cstdint>

#include "framework/CommandIds.h"

// The tool that mouse input on the canvas applies.
enum ToolMode : std::int32_t {
  TOOL_SELECT = 0,
  TOOL_DIRECT_SELECT = 1,
  TOOL_RANGE_SELECT = 2,
  TOOL_PEN = 3,
  TOOL_ADD_ANCHOR = 4,
  TOOL_DELETE_ANCHOR = 5,
  TOOL_ELLIPSE = 6,
  TOOL_RECTANGLE = 7,
  TOOL_PENCIL = 20,
  TOOL_TRANSFORM = 21,
};

// A mode and the command that chooses it. The document routes these commands
// itself, and the model sees nothing of the canvas, so the pairs live here
// beside the modes; how a tool is offered and what it does with the mouse is
// its row in canvas/tools/ToolTable.h, which names the mode.
struct ToolCommand {
  ToolMode mode;
  CommandId command;
};

inline constexpr std::array kToolModeCommands = std::to_array<ToolCommand>({
    {TOOL_SELECT, ID_TOOL_SELECT},
    {TOOL_DIRECT_SELECT, ID_TOOL_DIRECT_SELECT},
    {TOOL_RANGE_SELECT, ID_TOOL_RANGE_SELECT},
    {TOOL_PEN, ID_TOOL_PEN},
    {TOOL_ADD_ANCHOR, ID_TOOL_ADD_ANCHOR},
    {TOOL_DELETE_ANCHOR, ID_TOOL_DELETE_ANCHOR},
    {TOOL_ELLIPSE, ID_TOOL_ELLIPSE},
    {TOOL_RECTANGLE, ID_TOOL_RECTANGLE},
    {TOOL_PENCIL, ID_TOOL_PENCIL},
    {TOOL_TRANSFORM, ID_TOOL_TRANSFORM},
});

// The command that chooses the mode; ID_SEPARATOR for a mode without one.
constexpr CommandId ToolCommandOf(ToolMode mode) {
  for (const ToolCommand& tool : kToolModeCommands) {
    if (tool.mode == mode) return tool.command;
  }
  return ID_SEPARATOR;
}
