#pragma once

#include <cstdint>

// The tool that mouse input on the canvas applies.
enum ToolMode : std::int32_t {
  TOOL_SELECT = 0,
  TOOL_DIRECT_SELECT = 1,
  TOOL_RANGE_SELECT = 2,
  TOOL_PEN = 3,
  TOOL_ADD_ANCHOR = 4,
  TOOL_DELETE_ANCHOR = 5,
};
