/*
 * Lays down the menus, key tables, toolbars and command list as constexpr arrays and hands them
 * out as spans. The rows of tool_table::kRows feed the tool menu, the left toolbar, the tools'
 * pane keys, the command list and IsCheckable, so a tool entered there turns up in all of these.
 * The other commands are written by hand into each array that offers them, and nothing ties those
 * arrays together. The arrays never change and last as long as the program, so a span may be kept,
 * and the functions may be called in any order.
 */
#include "app/CommandTable.h"

#include <algorithm>
#include <array>

#include "canvas/tools/ToolTable.h"

namespace command_table {
namespace {

using tool_table::kRows;

// Makes one Item from each tool row, in the order of the rows. The result has exactly as many
// items as kRows, so its size is known at compile time and follows the tool table by itself.
template <class Item, class Make>
constexpr std::array<Item, kRows.size()> FromToolRows(Make make) {
  // The array is value-initialised before it is filled, so Item needs a default constructor.
  std::array<Item, kRows.size()> items{};
  std::transform(kRows.begin(), kRows.end(), items.begin(), make);
  return items;
}

// Joins arrays of one item type end to end in the order given. Each N is deduced from its array,
// and their sum is the size of the result.
template <class Item, std::size_t... N>
constexpr std::array<Item, (N + ...)> Joined(const std::array<Item, N>&... parts) {
  std::array<Item, (N + ...)> joined{};
  // The fold runs from left to right, and std::copy returns the place after the last item it
  // wrote, so each part starts where the one before it ended: parts of 2 and 3 items fill places 0
  // to 1 and 2 to 4.
  auto at = joined.begin();
  ((at = std::copy(parts.begin(), parts.end(), at)), ...);
  return joined;
}

// The rows stand in the order in which the menu shows them. A row of ID_SEPARATOR with text 0 is a
// line between groups.
constexpr std::array kFileMenu = std::to_array<MenuItem>({
    {ID_FILE_NEW, IDS_MENU_FILE_NEW},
    {ID_FILE_OPEN, IDS_MENU_FILE_OPEN},
    {ID_FILE_SAVE, IDS_MENU_FILE_SAVE},
    {ID_FILE_SAVE_AS, IDS_MENU_FILE_SAVE_AS},
    {ID_FILE_EXPORT, IDS_MENU_FILE_EXPORT},
    {ID_FILE_PRINT, IDS_MENU_FILE_PRINT},
    {ID_SEPARATOR, 0},
    {ID_FILE_IMPORT, IDS_MENU_FILE_IMPORT},
    {ID_SEPARATOR, 0},
    {ID_FILE_MRU_FILE1, IDS_MENU_FILE_MRU},
    {ID_SEPARATOR, 0},
    {ID_APP_EXIT, IDS_MENU_APP_EXIT},
});

constexpr std::array kEditMenu = std::to_array<MenuItem>({
    {ID_EDIT_UNDO, IDS_MENU_EDIT_UNDO},
    {ID_EDIT_REDO, IDS_MENU_EDIT_REDO},
    {ID_SEPARATOR, 0},
    {ID_EDIT_CUT, IDS_MENU_EDIT_CUT},
    {ID_EDIT_COPY, IDS_MENU_EDIT_COPY},
    {ID_EDIT_PASTE, IDS_MENU_EDIT_PASTE},
    {ID_SEPARATOR, 0},
    {ID_EDIT_SELECT_ALL, IDS_MENU_EDIT_SELECT_ALL},
    {ID_EDIT_FLIP_HORIZONTAL, IDS_MENU_EDIT_FLIP_HORIZONTAL},
    {ID_EDIT_FLIP_VERTICAL, IDS_MENU_EDIT_FLIP_VERTICAL},
});

// The order of kRows is also the order of this menu, and no separator lines are added between the
// tools.
constexpr std::array kToolMenu = FromToolRows<MenuItem>([](const ToolRow& row) {
  return MenuItem{row.Command(), row.menuText};
});

// The frame and layer edits from ID_TIMELINE_INSERT_FRAME on are listed again, in the same order,
// in kTimeLineFrameMenu, and the layer edits once more in kTimeLineLayerMenu. An edit added here
// reaches the right-click menus only when it is entered there too.
constexpr std::array kControlMenu = std::to_array<MenuItem>({
    {ID_CONTROL_PLAY, IDS_MENU_CONTROL_PLAY},
    {ID_CONTROL_STOP, IDS_MENU_CONTROL_STOP},
    {ID_CONTROL_FIRST, IDS_MENU_CONTROL_FIRST},
    {ID_CONTROL_PREV_FRAME, IDS_MENU_CONTROL_PREV_FRAME},
    {ID_CONTROL_NEXT_FRAME, IDS_MENU_CONTROL_NEXT_FRAME},
    {ID_CONTROL_LAST, IDS_MENU_CONTROL_LAST},
    {ID_SEPARATOR, 0},
    {ID_TIMELINE_INSERT_FRAME, IDS_MENU_TIMELINE_INSERT_FRAME},
    {ID_TIMELINE_INSERT_KEYFRAME, IDS_MENU_TIMELINE_INSERT_KEYFRAME},
    {ID_TIMELINE_INSERT_EMPTY_KEYFRAME, IDS_MENU_TIMELINE_INSERT_EMPTY_KEYFRAME},
    {ID_TIMELINE_REMOVE_FRAME, IDS_MENU_TIMELINE_REMOVE_FRAME},
    {ID_TIMELINE_CLEAR_KEYFRAME, IDS_MENU_TIMELINE_CLEAR_KEYFRAME},
    {ID_TIMELINE_MAKE_TWEEN, IDS_MENU_TIMELINE_MAKE_TWEEN},
    {ID_TIMELINE_REMOVE_TWEEN, IDS_MENU_TIMELINE_REMOVE_TWEEN},
    {ID_SEPARATOR, 0},
    {ID_TIMELINE_ADD_LAYER, IDS_MENU_TIMELINE_ADD_LAYER},
    {ID_TIMELINE_DELETE_LAYER, IDS_MENU_TIMELINE_DELETE_LAYER},
    {ID_TIMELINE_RENAME_LAYER, IDS_MENU_TIMELINE_RENAME_LAYER},
    {ID_TIMELINE_MOVE_LAYER_UP, IDS_MENU_TIMELINE_MOVE_LAYER_UP},
    {ID_TIMELINE_MOVE_LAYER_DOWN, IDS_MENU_TIMELINE_MOVE_LAYER_DOWN},
});

// The timeline's right-click menus: the grid's offers the frame edits and
// the layer edits, the label column's the layer edits.
constexpr std::array kTimeLineFrameMenu = std::to_array<CommandId>({
    ID_TIMELINE_INSERT_FRAME,
    ID_TIMELINE_INSERT_KEYFRAME,
    ID_TIMELINE_INSERT_EMPTY_KEYFRAME,
    ID_TIMELINE_REMOVE_FRAME,
    ID_TIMELINE_CLEAR_KEYFRAME,
    ID_TIMELINE_MAKE_TWEEN,
    ID_TIMELINE_REMOVE_TWEEN,
    ID_SEPARATOR,
    ID_TIMELINE_ADD_LAYER,
    ID_TIMELINE_DELETE_LAYER,
    ID_TIMELINE_RENAME_LAYER,
    ID_TIMELINE_MOVE_LAYER_UP,
    ID_TIMELINE_MOVE_LAYER_DOWN,
});
// The same five commands that follow the separator in kTimeLineFrameMenu. These two menus hold
// bare command ids, with no text of their own.
constexpr std::array kTimeLineLayerMenu = std::to_array<CommandId>({
    ID_TIMELINE_ADD_LAYER,
    ID_TIMELINE_DELETE_LAYER,
    ID_TIMELINE_RENAME_LAYER,
    ID_TIMELINE_MOVE_LAYER_UP,
    ID_TIMELINE_MOVE_LAYER_DOWN,
});

// Must stand before kViewMenu, whose last row keeps a span over this array.
constexpr std::array kLanguageMenu = std::to_array<MenuItem>({
    {ID_VIEW_LANGUAGE_JAPANESE, IDS_MENU_VIEW_LANGUAGE_JAPANESE},
    {ID_VIEW_LANGUAGE_ENGLISH, IDS_MENU_VIEW_LANGUAGE_ENGLISH},
    {ID_VIEW_LANGUAGE_SYSTEM, IDS_MENU_VIEW_LANGUAGE_SYSTEM},
});

// The last row opens the language submenu. Its command is ID_SEPARATOR like that of a line, and
// only the filled submenu tells the two apart, so code that walks the items has to look at submenu
// before it takes a row for a separator.
constexpr std::array kViewMenu = std::to_array<MenuItem>({
    {ID_VIEW_TOOLBAR, IDS_MENU_VIEW_TOOLBAR},
    {ID_VIEW_LEFT_TOOLBAR, IDS_MENU_VIEW_LEFT_TOOLBAR},
    {ID_VIEW_STATUS_BAR, IDS_MENU_VIEW_STATUS_BAR},
    {ID_SEPARATOR, 0},
    {ID_VIEW_ZOOM_IN, IDS_MENU_VIEW_ZOOM_IN},
    {ID_VIEW_ZOOM_OUT, IDS_MENU_VIEW_ZOOM_OUT},
    {ID_VIEW_ZOOM_100, IDS_MENU_VIEW_ZOOM_100},
    {ID_VIEW_ZOOM_FIT, IDS_MENU_VIEW_ZOOM_FIT},
    {ID_SEPARATOR, 0},
    {ID_VIEW_ONION_SKIN, IDS_MENU_VIEW_ONION_SKIN},
    {ID_VIEW_ANTIALIAS, IDS_MENU_VIEW_ANTIALIAS},
    {ID_VIEW_ONION_SKIN_SETTINGS, IDS_MENU_VIEW_ONION_SKIN_SETTINGS},
    {ID_SEPARATOR, 0},
    {ID_SEPARATOR, IDS_MENU_VIEW_LANGUAGE, kLanguageMenu},
});

constexpr std::array kHelpMenu = std::to_array<MenuItem>({
    {ID_HELP_GUIDE, IDS_MENU_HELP_GUIDE},
    {ID_SEPARATOR, 0},
    {ID_APP_ABOUT, IDS_MENU_APP_ABOUT},
});

// Each entry refers to one of the arrays above without copying it, so those must be defined first.
// The order here is the order of the menus in the bar.
constexpr std::array kMenuBar = std::to_array<PopupMenu>({
    {IDS_POPUP_FILE, kFileMenu},
    {IDS_POPUP_EDIT, kEditMenu},
    {IDS_POPUP_TOOL, kToolMenu},
    {IDS_POPUP_CONTROL, kControlMenu},
    {IDS_POPUP_VIEW, kViewMenu},
    {IDS_POPUP_HELP, kHelpMenu},
});

// A command may have several keys, as copy has Ctrl+C and Ctrl+Ins, but no key stands here twice;
// only the pane keys let one key choose between commands. Ctrl+= is there beside Ctrl++ for
// keyboards on which plus is typed as Shift and the equals key.
constexpr std::array kAccelerators = std::to_array<Accelerator>({
    {"Ctrl+C", ID_EDIT_COPY},
    {"Ctrl+Ins", ID_EDIT_COPY},
    {"Shift+Del", ID_EDIT_CUT},
    {"Ctrl+X", ID_EDIT_CUT},
    {"Ctrl+V", ID_EDIT_PASTE},
    {"Shift+Ins", ID_EDIT_PASTE},
    {"Alt+Backspace", ID_EDIT_UNDO},
    {"Ctrl+Z", ID_EDIT_UNDO},
    {"Ctrl+N", ID_FILE_NEW},
    {"Ctrl+O", ID_FILE_OPEN},
    {"Ctrl+S", ID_FILE_SAVE},
    {"F6", ID_NEXT_PANE},
    {"Shift+F6", ID_PREV_PANE},
    {"Ctrl+Y", ID_EDIT_REDO},
    {"Ctrl+P", ID_FILE_PRINT},
    // Beyond the historic table: redo as other Linux programs offer it.
    {"Ctrl+Shift+Z", ID_EDIT_REDO},
    {"Ctrl++", ID_VIEW_ZOOM_IN},
    {"Ctrl+=", ID_VIEW_ZOOM_IN},
    {"Ctrl+-", ID_VIEW_ZOOM_OUT},
    {"Ctrl+0", ID_VIEW_ZOOM_100},
    {"Ctrl+9", ID_VIEW_ZOOM_FIT},
    {"F5", ID_TIMELINE_INSERT_FRAME},
    {"Shift+F5", ID_TIMELINE_REMOVE_FRAME},
    {"F7", ID_TIMELINE_INSERT_EMPTY_KEYFRAME},
    {"F8", ID_TIMELINE_INSERT_KEYFRAME},
    {"Shift+F8", ID_TIMELINE_CLEAR_KEYFRAME},
    {"Ctrl+Shift+N", ID_TIMELINE_ADD_LAYER},
    {"F2", ID_TIMELINE_RENAME_LAYER},
    {"Ctrl+Shift+Up", ID_TIMELINE_MOVE_LAYER_UP},
    {"Ctrl+Shift+Down", ID_TIMELINE_MOVE_LAYER_DOWN},
    {"Ctrl+I", ID_FILE_IMPORT},
});

// Qt tells the Return key of the main block from the Enter key of the keypad, so both are listed.
// Each has play before stop, and this order counts: the first enabled command of a key wins, so
// stop gets its turn only while play is disabled.
constexpr std::array kPaneKeysBesideTools = std::to_array<Accelerator>({
    {"Ctrl+A", ID_EDIT_SELECT_ALL},
    {",", ID_CONTROL_PREV_FRAME},
    {".", ID_CONTROL_NEXT_FRAME},
    {"Enter", ID_CONTROL_PLAY},
    {"Enter", ID_CONTROL_STOP},
    {"Return", ID_CONTROL_PLAY},
    {"Return", ID_CONTROL_STOP},
});

// A tool row with an empty key text has no key. The count and ToolKeys() both ask this one
// function, which keeps them in step.
constexpr bool HasKey(const ToolRow& row) { return !row.key.empty(); }
// Counted at compile time because it serves as the size of the array that ToolKeys() returns.
constexpr auto kToolKeyCount = static_cast<std::size_t>(std::count_if(kRows.begin(), kRows.end(), HasKey));

// Gathers the keys of the tools that have one, in row order, and leaves out the others: five rows
// of which two have no key give three entries.
constexpr std::array<Accelerator, kToolKeyCount> ToolKeys() {
  std::array<Accelerator, kToolKeyCount> keys{};
  std::size_t next = 0;
  for (const ToolRow& row : kRows) {
    // next moves on only for a row with a key, so it ends exactly at kToolKeyCount. With a
    // different test here than in the count, the loop would write past the end or leave blank
    // entries behind.
    if (HasKey(row)) keys[next++] = Accelerator{row.key, row.Command()};
  }
  return keys;
}

// The tools' keys come first, so a tool that took a key such as "," would be tried before the
// command listed for it in kPaneKeysBesideTools.
constexpr std::array kPaneKeys = Joined(ToolKeys(), kPaneKeysBesideTools);

// The last number of a row is its picture in the strip. Separators have -1 and use up no picture,
// so ID_EDIT_CUT, the fifth row, has picture 3. As the number is written out and not taken from
// the position, buttons can be moved without changing the strip.
constexpr std::array kMainToolbar = std::to_array<ToolbarButton>({
    {ID_FILE_NEW, IDS_CAPTION_NEW, 0},
    {ID_FILE_OPEN, IDS_CAPTION_OPEN, 1},
    {ID_FILE_SAVE, IDS_CAPTION_SAVE, 2},
    {ID_SEPARATOR, 0, -1},
    {ID_EDIT_CUT, IDS_CAPTION_CUT, 3},
    {ID_EDIT_COPY, IDS_CAPTION_COPY, 4},
    {ID_EDIT_PASTE, IDS_CAPTION_PASTE, 5},
    {ID_SEPARATOR, 0, -1},
    {ID_EDIT_UNDO, IDS_CAPTION_UNDO, 6},
    {ID_EDIT_REDO, IDS_CAPTION_REDO, 7},
    {ID_SEPARATOR, 0, -1},
    {ID_CONTROL_FIRST, IDS_CAPTION_FIRST, 8},
    {ID_CONTROL_PREV_FRAME, IDS_CAPTION_PREV, 9},
    {ID_CONTROL_STOP, IDS_CAPTION_STOP, 10},
    {ID_CONTROL_PLAY, IDS_CAPTION_PLAY, 11},
    {ID_CONTROL_NEXT_FRAME, IDS_CAPTION_NEXT, 12},
    {ID_CONTROL_LAST, IDS_CAPTION_LAST, 13},
    {ID_SEPARATOR, 0, -1},
    {ID_APP_ABOUT, IDS_CAPTION_ABOUT, 14},
});

// The picture number comes from the tool row itself, so reordering the tools moves each picture
// along with its button.
constexpr std::array kLeftToolbar = FromToolRows<ToolbarButton>([](const ToolRow& row) {
  return ToolbarButton{row.Command(), row.caption, row.image};
});

// With kCommandsAfterTools, the hand-written part of AllCommands(). Neither list is derived from
// the menus, so a new command that is not a tool has to be entered in one of them, and in one
// only. Separators do not belong here, since these are commands and not rows of a menu.
constexpr std::array kCommandsBeforeTools = std::to_array<CommandId>({
    ID_FILE_NEW,
    ID_FILE_OPEN,
    ID_FILE_SAVE,
    ID_FILE_SAVE_AS,
    ID_FILE_EXPORT,
    ID_FILE_PRINT,
    ID_FILE_IMPORT,
    ID_FILE_MRU_FILE1,
    ID_APP_EXIT,
    ID_EDIT_UNDO,
    ID_EDIT_REDO,
    ID_EDIT_CUT,
    ID_EDIT_COPY,
    ID_EDIT_PASTE,
    ID_EDIT_SELECT_ALL,
    ID_EDIT_FLIP_HORIZONTAL,
    ID_EDIT_FLIP_VERTICAL,
});
// ID_NEXT_PANE and ID_PREV_PANE are in no menu and on no toolbar; their only way in is F6 and
// Shift+F6 in kAccelerators.
constexpr std::array kCommandsAfterTools = std::to_array<CommandId>({
    ID_CONTROL_PLAY,
    ID_CONTROL_STOP,
    ID_CONTROL_FIRST,
    ID_CONTROL_PREV_FRAME,
    ID_CONTROL_NEXT_FRAME,
    ID_CONTROL_LAST,
    ID_TIMELINE_INSERT_FRAME,
    ID_TIMELINE_INSERT_KEYFRAME,
    ID_TIMELINE_INSERT_EMPTY_KEYFRAME,
    ID_TIMELINE_REMOVE_FRAME,
    ID_TIMELINE_CLEAR_KEYFRAME,
    ID_TIMELINE_ADD_LAYER,
    ID_TIMELINE_DELETE_LAYER,
    ID_TIMELINE_RENAME_LAYER,
    ID_TIMELINE_MOVE_LAYER_UP,
    ID_TIMELINE_MOVE_LAYER_DOWN,
    ID_VIEW_TOOLBAR,
    ID_VIEW_LEFT_TOOLBAR,
    ID_VIEW_STATUS_BAR,
    ID_APP_ABOUT,
    ID_HELP_GUIDE,
    ID_NEXT_PANE,
    ID_PREV_PANE,
    ID_VIEW_ZOOM_IN,
    ID_VIEW_ZOOM_OUT,
    ID_VIEW_ZOOM_100,
    ID_VIEW_ZOOM_FIT,
    ID_VIEW_ONION_SKIN,
    ID_VIEW_ANTIALIAS,
    ID_TIMELINE_MAKE_TWEEN,
    ID_TIMELINE_REMOVE_TWEEN,
    ID_VIEW_ONION_SKIN_SETTINGS,
    ID_VIEW_LANGUAGE_JAPANESE,
    ID_VIEW_LANGUAGE_ENGLISH,
    ID_VIEW_LANGUAGE_SYSTEM,
});
// The tools' commands are put in from their rows, so each command stays unique only as long as no
// tool's command is also written into one of the two lists around them.
constexpr std::array kAllCommands =
    Joined(kCommandsBeforeTools, FromToolRows<CommandId>([](const ToolRow& row) { return row.Command(); }),
           kCommandsAfterTools);

// Besides every tool, which shows whether it is in use.
constexpr std::array kCheckable = std::to_array<CommandId>({
    ID_VIEW_TOOLBAR,
    ID_VIEW_LEFT_TOOLBAR,
    ID_VIEW_STATUS_BAR,
    ID_VIEW_ONION_SKIN,
    ID_VIEW_ANTIALIAS,
    ID_VIEW_LANGUAGE_JAPANESE,
    ID_VIEW_LANGUAGE_ENGLISH,
    ID_VIEW_LANGUAGE_SYSTEM,
});

}  // namespace

// The size of a std::array is part of its type. Returning spans keeps the sizes inside this file,
// so a table can grow without a change to the declarations.
std::span<const PopupMenu> MenuBar() { return kMenuBar; }
std::span<const Accelerator> Accelerators() { return kAccelerators; }
std::span<const Accelerator> PaneKeys() { return kPaneKeys; }
std::span<const ToolbarButton> MainToolbar() { return kMainToolbar; }
std::span<const ToolbarButton> LeftToolbar() { return kLeftToolbar; }
std::span<const CommandId> AllCommands() { return kAllCommands; }
std::span<const CommandId> TimeLineFrameMenu() { return kTimeLineFrameMenu; }
std::span<const CommandId> TimeLineLayerMenu() { return kTimeLineLayerMenu; }

// A command counts as checkable when a tool row has it or when kCheckable lists it; for every
// other id the answer is false. A new tool therefore needs no entry in kCheckable, while a new
// on/off command does.
bool IsCheckable(CommandId command) {
  const auto isTool = [command](const ToolRow& row) { return row.Command() == command; };
  return std::any_of(kRows.begin(), kRows.end(), isTool) ||
         std::find(kCheckable.begin(), kCheckable.end(), command) != kCheckable.end();
}

}  // namespace command_table
