/*
 * Gives each command a fixed number, which command tables pair with handlers and the router passes
 * along a chain of targets. The constants are constexpr, so they can serve as template arguments
 * to OnCommand, and inline, so every source file may include them. Each number must stay unique:
 * CCmdTarget stops at the first row with a matching id, so a second command with the same number
 * in one table would never be reached.
 */
#pragma once

// Command identifiers. The numbers are part of the program's command surface:
// menus, accelerators and toolbar buttons all refer to commands by them.
using CommandId = unsigned int;

// From here to ID_VIEW_STATUS_BAR the names and numbers are those of MFC's standard commands,
// starting at 57600 (0xE100).
inline constexpr CommandId ID_FILE_NEW = 57600;
inline constexpr CommandId ID_FILE_OPEN = 57601;
inline constexpr CommandId ID_FILE_CLOSE = 57602;
inline constexpr CommandId ID_FILE_SAVE = 57603;
inline constexpr CommandId ID_FILE_SAVE_AS = 57604;
inline constexpr CommandId ID_FILE_PRINT = 57607;
// The first and last of a block of sixteen numbers, 57616 to 57631. ID_EDIT_CLEAR follows at once
// with 57632, so the block cannot grow in place.
inline constexpr CommandId ID_FILE_MRU_FILE1 = 57616;
inline constexpr CommandId ID_FILE_MRU_LAST = 57631;
inline constexpr CommandId ID_EDIT_CLEAR = 57632;
inline constexpr CommandId ID_EDIT_CLEAR_ALL = 57633;
inline constexpr CommandId ID_EDIT_COPY = 57634;
inline constexpr CommandId ID_EDIT_CUT = 57635;
inline constexpr CommandId ID_EDIT_FIND = 57636;
inline constexpr CommandId ID_EDIT_PASTE = 57637;
inline constexpr CommandId ID_EDIT_REPEAT = 57640;
inline constexpr CommandId ID_EDIT_REPLACE = 57641;
inline constexpr CommandId ID_EDIT_SELECT_ALL = 57642;
inline constexpr CommandId ID_EDIT_UNDO = 57643;
inline constexpr CommandId ID_EDIT_REDO = 57644;
inline constexpr CommandId ID_WINDOW_SPLIT = 57653;
inline constexpr CommandId ID_APP_ABOUT = 57664;
inline constexpr CommandId ID_APP_EXIT = 57665;
inline constexpr CommandId ID_NEXT_PANE = 57680;
inline constexpr CommandId ID_PREV_PANE = 57681;
inline constexpr CommandId ID_VIEW_TOOLBAR = 59392;
inline constexpr CommandId ID_VIEW_STATUS_BAR = 59393;

// The program's own commands, numbered from 32775 (0x8007) up, well below the standard block. The
// numbers have gaps and do not group commands by kind, so compare against the whole list,
// including the timeline edits at the end, before taking a new one.
inline constexpr CommandId ID_TOOL_SELECT = 32775;
inline constexpr CommandId ID_TOOL_DIRECT_SELECT = 32777;
inline constexpr CommandId ID_VIEW_LEFT_TOOLBAR = 32779;
inline constexpr CommandId ID_CONTROL_STOP = 32780;
inline constexpr CommandId ID_CONTROL_PLAY = 32782;
inline constexpr CommandId ID_CONTROL_FIRST = 32784;
inline constexpr CommandId ID_CONTROL_PREV_FRAME = 32785;
inline constexpr CommandId ID_CONTROL_LAST = 32787;
inline constexpr CommandId ID_TOOL_PEN = 32788;
inline constexpr CommandId ID_CONTROL_NEXT_FRAME = 32792;
inline constexpr CommandId ID_TOOL_DELETE_ANCHOR = 32800;
inline constexpr CommandId ID_TOOL_ADD_ANCHOR = 32801;
inline constexpr CommandId ID_TOOL_RANGE_SELECT = 32805;
inline constexpr CommandId ID_VIEW_ZOOM_IN = 32806;
inline constexpr CommandId ID_VIEW_ZOOM_OUT = 32807;
inline constexpr CommandId ID_VIEW_ZOOM_100 = 32808;
inline constexpr CommandId ID_VIEW_ZOOM_FIT = 32809;
inline constexpr CommandId ID_FILE_EXPORT = 32830;
// Comes directly after the timeline edits, whose last number is 32859.
inline constexpr CommandId ID_VIEW_ONION_SKIN = 32860;
inline constexpr CommandId ID_VIEW_ANTIALIAS = 32870;
inline constexpr CommandId ID_TOOL_ELLIPSE = 32880;
inline constexpr CommandId ID_TOOL_RECTANGLE = 32881;
inline constexpr CommandId ID_EDIT_FLIP_HORIZONTAL = 32882;
inline constexpr CommandId ID_EDIT_FLIP_VERTICAL = 32883;
inline constexpr CommandId ID_FILE_IMPORT = 32890;
inline constexpr CommandId ID_TOOL_PENCIL = 32891;
inline constexpr CommandId ID_TOOL_TRANSFORM = 32892;
inline constexpr CommandId ID_TIMELINE_MAKE_TWEEN = 32900;
inline constexpr CommandId ID_TIMELINE_REMOVE_TWEEN = 32901;
inline constexpr CommandId ID_VIEW_ONION_SKIN_SETTINGS = 32920;
inline constexpr CommandId ID_VIEW_LANGUAGE_JAPANESE = 32940;
inline constexpr CommandId ID_VIEW_LANGUAGE_ENGLISH = 32941;
inline constexpr CommandId ID_VIEW_LANGUAGE_SYSTEM = 32942;
inline constexpr CommandId ID_HELP_GUIDE = 32950;

// Status-bar strings and indicators.
inline constexpr CommandId AFX_IDS_APP_TITLE = 57344;
inline constexpr CommandId AFX_IDS_IDLEMESSAGE = 57345;
// Zero is taken here, so it cannot serve as the number of a real command.
inline constexpr CommandId ID_SEPARATOR = 0;
// The indicators run without a gap from 59136 to 59141.
inline constexpr CommandId ID_INDICATOR_EXT = 59136;
inline constexpr CommandId ID_INDICATOR_CAPS = 59137;
inline constexpr CommandId ID_INDICATOR_NUM = 59138;
inline constexpr CommandId ID_INDICATOR_SCRL = 59139;
inline constexpr CommandId ID_INDICATOR_OVR = 59140;
inline constexpr CommandId ID_INDICATOR_REC = 59141;

// Timeline edits.
inline constexpr CommandId ID_TIMELINE_INSERT_FRAME = 32850;
// The ten edits fill 32850 to 32859, and 32860 is already ID_VIEW_ONION_SKIN, so a further edit
// needs a number from elsewhere, as the tween commands have with 32900 and 32901.
inline constexpr CommandId ID_TIMELINE_INSERT_KEYFRAME = 32851;
inline constexpr CommandId ID_TIMELINE_INSERT_EMPTY_KEYFRAME = 32852;
inline constexpr CommandId ID_TIMELINE_REMOVE_FRAME = 32853;
inline constexpr CommandId ID_TIMELINE_CLEAR_KEYFRAME = 32854;
inline constexpr CommandId ID_TIMELINE_ADD_LAYER = 32855;
inline constexpr CommandId ID_TIMELINE_DELETE_LAYER = 32856;
inline constexpr CommandId ID_TIMELINE_RENAME_LAYER = 32857;
inline constexpr CommandId ID_TIMELINE_MOVE_LAYER_UP = 32858;
inline constexpr CommandId ID_TIMELINE_MOVE_LAYER_DOWN = 32859;
