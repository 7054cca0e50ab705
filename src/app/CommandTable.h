#pragma once

#include <span>
#include <string_view>

#include "framework/StringIds.h"
#include "framework/CommandIds.h"

// The command surface as data: the menu bar, the accelerator table and the two
// toolbars. The widgets are built from these tables and nothing else.

// A menu item; command ID_SEPARATOR (0) is a separator line, unless the item
// has a submenu: then `text` is the submenu's title.
struct MenuItem {
  CommandId command;
  StringId text;
  std::span<const MenuItem> submenu = {};
};

struct PopupMenu {
  StringId title;
  std::span<const MenuItem> items;
};

// Keys in Qt's portable key-sequence text ("Ctrl+Ins").
struct Accelerator {
  std::string_view keys;
  CommandId command;
};

// A toolbar button; command ID_SEPARATOR (0) is a separator, which has no
// image. `image` indexes the bar's image strip.
struct ToolbarButton {
  CommandId command;
  StringId caption;
  int image;
};

namespace command_table {

std::span<const PopupMenu> MenuBar();
std::span<const Accelerator> Accelerators();
// Keys that act only while the canvas or the timeline has focus, never while
// a text field elsewhere does: plain typing keys, the tools' keys among them,
// and Ctrl+A, which a text field keeps for its own text. A key may stand for
// several commands; it runs the first of them that is enabled (Enter plays,
// or stops when playing).
std::span<const Accelerator> PaneKeys();
std::span<const ToolbarButton> MainToolbar();
std::span<const ToolbarButton> LeftToolbar();
// Every command the surface offers, each once, in menu order, then the
// commands reachable only by keys.
std::span<const CommandId> AllCommands();
// The timeline's right-click menus on its frame grid and on its label
// column; ID_SEPARATOR is a separator line.
std::span<const CommandId> TimeLineFrameMenu();
std::span<const CommandId> TimeLineLayerMenu();
// Commands whose state can show a check mark or a pressed button.
bool IsCheckable(CommandId command);

inline constexpr int kToolbarImageWidth = 16;
inline constexpr int kToolbarImageHeight = 15;
inline constexpr int kMaxRecentFiles = 4;

}  // namespace command_table
