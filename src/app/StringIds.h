/*
 * Gives each text a fixed number, grouped in blocks by where the text appears. Commands' own ids
 * serve as text ids too, so both kinds share one number space and a new id must clash with
 * neither. StringId is a plain alias of unsigned int: the compiler accepts any number in its place
 * and does not notice two constants with the same value.
 */
#pragma once

#include "framework/CommandIds.h"

// Ids of the program's texts. A command's prompt and tooltip live under the
// command's own id; the resource ids below keep their historic numbers; the
// rest (menu items, captions, dialog texts) use ids from 1000 up.
using StringId = unsigned int;

// These two lie outside the blocks from 1000 up, so that range does not cover all the ids here.
inline constexpr StringId IDP_OLE_INIT_FAILED = 100;
inline constexpr StringId IDR_MAINFRAME = 128;

// Titles of the top-level menus. Their order sets the blocks below: the items of menu 1000 + n
// start at 1010 + 10 * n, so the View menu, 1004, has its items from 1050.
inline constexpr StringId IDS_POPUP_FILE = 1000;
inline constexpr StringId IDS_POPUP_EDIT = 1001;
inline constexpr StringId IDS_POPUP_TOOL = 1002;
inline constexpr StringId IDS_POPUP_CONTROL = 1003;
inline constexpr StringId IDS_POPUP_VIEW = 1004;
inline constexpr StringId IDS_POPUP_HELP = 1005;

// Each menu has ten numbers to itself; an item added to the File menu can take 1016 to 1019
// without moving the others.
inline constexpr StringId IDS_MENU_FILE_NEW = 1010;
inline constexpr StringId IDS_MENU_FILE_OPEN = 1011;
inline constexpr StringId IDS_MENU_FILE_SAVE = 1012;
inline constexpr StringId IDS_MENU_FILE_SAVE_AS = 1013;
inline constexpr StringId IDS_MENU_FILE_MRU = 1014;
inline constexpr StringId IDS_MENU_APP_EXIT = 1015;
inline constexpr StringId IDS_MENU_EDIT_UNDO = 1020;
inline constexpr StringId IDS_MENU_EDIT_REDO = 1021;
inline constexpr StringId IDS_MENU_EDIT_CUT = 1022;
inline constexpr StringId IDS_MENU_EDIT_COPY = 1023;
inline constexpr StringId IDS_MENU_EDIT_PASTE = 1024;
inline constexpr StringId IDS_MENU_TOOL_SELECT = 1030;
inline constexpr StringId IDS_MENU_TOOL_DIRECT_SELECT = 1031;
inline constexpr StringId IDS_MENU_TOOL_RANGE_SELECT = 1032;
inline constexpr StringId IDS_MENU_TOOL_PEN = 1033;
inline constexpr StringId IDS_MENU_TOOL_ADD_ANCHOR = 1034;
inline constexpr StringId IDS_MENU_TOOL_DELETE_ANCHOR = 1035;
// Play and Stop come first here, whereas the captions below place them between the previous and
// the next frame.
inline constexpr StringId IDS_MENU_CONTROL_PLAY = 1040;
inline constexpr StringId IDS_MENU_CONTROL_STOP = 1041;
inline constexpr StringId IDS_MENU_CONTROL_FIRST = 1042;
inline constexpr StringId IDS_MENU_CONTROL_PREV_FRAME = 1043;
inline constexpr StringId IDS_MENU_CONTROL_NEXT_FRAME = 1044;
inline constexpr StringId IDS_MENU_CONTROL_LAST = 1045;
inline constexpr StringId IDS_MENU_VIEW_TOOLBAR = 1050;
inline constexpr StringId IDS_MENU_VIEW_LEFT_TOOLBAR = 1051;
inline constexpr StringId IDS_MENU_VIEW_STATUS_BAR = 1052;
inline constexpr StringId IDS_MENU_APP_ABOUT = 1060;

// Short captions, numbered in an order of their own. They cannot be worked out from the menu ids:
// Play is 1040 there and 1111 here.
inline constexpr StringId IDS_CAPTION_NEW = 1100;
inline constexpr StringId IDS_CAPTION_OPEN = 1101;
inline constexpr StringId IDS_CAPTION_SAVE = 1102;
inline constexpr StringId IDS_CAPTION_CUT = 1103;
inline constexpr StringId IDS_CAPTION_COPY = 1104;
inline constexpr StringId IDS_CAPTION_PASTE = 1105;
inline constexpr StringId IDS_CAPTION_UNDO = 1106;
inline constexpr StringId IDS_CAPTION_REDO = 1107;
inline constexpr StringId IDS_CAPTION_FIRST = 1108;
inline constexpr StringId IDS_CAPTION_PREV = 1109;
inline constexpr StringId IDS_CAPTION_STOP = 1110;
inline constexpr StringId IDS_CAPTION_PLAY = 1111;
inline constexpr StringId IDS_CAPTION_NEXT = 1112;
inline constexpr StringId IDS_CAPTION_LAST = 1113;
inline constexpr StringId IDS_CAPTION_ABOUT = 1114;
// The tool captions start a new ten. There are five for the six tool items of the menu, with none
// for direct select, so the offsets differ: range select is 1032 there and 1121 here.
inline constexpr StringId IDS_CAPTION_SELECT = 1120;
inline constexpr StringId IDS_CAPTION_RANGE = 1121;
inline constexpr StringId IDS_CAPTION_PEN = 1122;
inline constexpr StringId IDS_CAPTION_ADD = 1123;
inline constexpr StringId IDS_CAPTION_DELETE = 1124;

// The about box's texts have a hundred of their own.
inline constexpr StringId IDS_ABOUT_CAPTION = 1200;
inline constexpr StringId IDS_ABOUT_VERSION = 1201;
inline constexpr StringId IDS_ABOUT_AUTHOR = 1202;
inline constexpr StringId IDS_ABOUT_MAIL = 1203;
inline constexpr StringId IDS_ABOUT_WEB = 1204;
inline constexpr StringId IDS_ABOUT_OK = 1205;

// From here on the numbers follow no grouping by use; dialog titles, questions, errors and button
// labels are mixed.
inline constexpr StringId IDS_PROPERTY_FORM_TEXT = 1300;
inline constexpr StringId IDS_UNTITLED = 1301;
inline constexpr StringId IDS_ASK_TO_SAVE = 1302;
inline constexpr StringId IDS_FAILED_TO_OPEN = 1303;
inline constexpr StringId IDS_FAILED_TO_SAVE = 1304;
inline constexpr StringId IDS_OPEN_TITLE = 1305;
inline constexpr StringId IDS_SAVE_AS_TITLE = 1306;
// The numbers jump from 1306 to 1309 here, so position in the list does not give the value.
inline constexpr StringId IDS_MAIN_TOOLBAR_TITLE = 1309;
inline constexpr StringId IDS_LEFT_TOOLBAR_TITLE = 1310;
// The file errors run on from here but not without a break: 1315 is about printing and 1328 to
// 1330 are button labels. A test for a range of ids would therefore catch texts that are not file
// errors.
inline constexpr StringId IDS_FILE_NOT_FOUND = 1311;
inline constexpr StringId IDS_NOT_A_FILE = 1312;
inline constexpr StringId IDS_FILE_UNREADABLE = 1313;
inline constexpr StringId IDS_FILE_UNWRITABLE = 1314;
inline constexpr StringId IDS_PRINT_UNAVAILABLE = 1315;
inline constexpr StringId IDS_FILE_CANNOT_OPEN = 1316;
inline constexpr StringId IDS_FILE_TOO_LARGE = 1317;
inline constexpr StringId IDS_FILE_NOT_A_DRAWING = 1318;
inline constexpr StringId IDS_FILE_NEWER_VERSION = 1319;
inline constexpr StringId IDS_FILE_MALFORMED = 1320;
inline constexpr StringId IDS_FILE_TRUNCATED = 1321;
inline constexpr StringId IDS_FILE_TOO_MANY_PATHS = 1322;
inline constexpr StringId IDS_FILE_TOO_MANY_POINTS = 1323;
inline constexpr StringId IDS_FILE_BAD_POINT_COUNT = 1324;
inline constexpr StringId IDS_FILE_COORDINATE_RANGE = 1325;
inline constexpr StringId IDS_FILE_CANNOT_REPLACE = 1326;
inline constexpr StringId IDS_FILE_AT_LINE = 1327;
inline constexpr StringId IDS_BUTTON_YES = 1328;
inline constexpr StringId IDS_BUTTON_NO = 1329;
inline constexpr StringId IDS_BUTTON_CANCEL = 1330;
// Two more file errors, numbered after the buttons so that the ids before them keep their values.
inline constexpr StringId IDS_FILE_WRITE_PROTECTED = 1331;
inline constexpr StringId IDS_FILE_LINK_FOLDER_MISSING = 1332;
inline constexpr StringId IDS_NO_DISPLAY = 1333;
