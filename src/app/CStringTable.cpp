/*
 * Holds the program's user interface texts in one table fixed at compile time and looks them up by
 * id. Load finds an entry by binary search and turns it into a QString; Prompt, Tip and
 * TemplateField call Load and cut one part out of a text whose parts are separated by line feeds.
 * The search relies on the order of the table, which a static_assert checks during the build.
 * There is no state that changes, so the calls need no set-up and no order.
 */
#include "app/CStringTable.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The text is a view of a string literal, which lives as long as the program, so the table owns
// and frees nothing. Load reads the bytes as UTF-8.
struct StringEntry {
  StringId id;
  std::string_view text;
};

// Sorted by id so that look-ups can search it.
constexpr std::array kStrings = std::to_array<StringEntry>({
    {IDP_OLE_INIT_FAILED, "OLE の初期化に失敗しました。OLE ライブラリのバージョンが正しいことを確認してください。"},
    {IDR_MAINFRAME,
     "Nimlo Draw 0.1\n\nNimloDraw\nNimlo Draw Files (*.nmlf)\n.nmlf\nNimloDraw.Document\nNimloDraw.Document"},

    {IDS_POPUP_FILE, "ファイル(&F)"},
    {IDS_POPUP_EDIT, "編集(&E)"},
    {IDS_POPUP_TOOL, "ツール(&T)"},
    {IDS_POPUP_CONTROL, "制御(&C)"},
    {IDS_POPUP_VIEW, "表示(&V)"},
    {IDS_POPUP_HELP, "ヘルプ(&H)"},
    {IDS_MENU_FILE_NEW, "新規作成\tCtrl+N(&N)"},
    {IDS_MENU_FILE_OPEN, "開く...\tCtrl+O(&O)"},
    {IDS_MENU_FILE_SAVE, "上書き保存\tCtrl+S(&S)"},
    {IDS_MENU_FILE_SAVE_AS, "名前を付けて保存(&A)..."},
    {IDS_MENU_FILE_MRU, "最近使ったファイル"},
    {IDS_MENU_APP_EXIT, "アプリケーションの終了(&X)"},
    {IDS_MENU_EDIT_UNDO, "元に戻す\tCtrl+Z(&U)"},
    {IDS_MENU_EDIT_REDO, "やり直し\tCtrl+Y(&R)"},
    {IDS_MENU_EDIT_CUT, "切り取り\tCtrl+X(&T)"},
    {IDS_MENU_EDIT_COPY, "コピー\tCtrl+C(&C)"},
    {IDS_MENU_EDIT_PASTE, "貼り付け\tCtrl+V(&P)"},
    {IDS_MENU_TOOL_SELECT, "選択(&S)"},
    {IDS_MENU_TOOL_DIRECT_SELECT, "ダイレクト選択(&D)"},
    {IDS_MENU_TOOL_RANGE_SELECT, "範囲選択(&R)"},
    {IDS_MENU_TOOL_PEN, "ペン(&P)"},
    {IDS_MENU_TOOL_ADD_ANCHOR, "追加ペン(&A)"},
    {IDS_MENU_TOOL_DELETE_ANCHOR, "削除ペン(&N)"},
    {IDS_MENU_CONTROL_PLAY, "再生(&P)"},
    {IDS_MENU_CONTROL_STOP, "停止(&S)"},
    {IDS_MENU_CONTROL_FIRST, "最初(&F)"},
    {IDS_MENU_CONTROL_PREV_FRAME, "1フレーム戻る(&B)"},
    {IDS_MENU_CONTROL_NEXT_FRAME, "1フレーム進む(&N)"},
    {IDS_MENU_CONTROL_LAST, "最後(&L)"},
    {IDS_MENU_VIEW_TOOLBAR, "ツール バー(&T)"},
    {IDS_MENU_VIEW_LEFT_TOOLBAR, "左ツールバー(&L)"},
    {IDS_MENU_VIEW_STATUS_BAR, "ステータス バー(&S)"},
    {IDS_MENU_APP_ABOUT, "バージョン情報 NimloDraw(&A)..."},

    {IDS_CAPTION_NEW, "新規"},
    {IDS_CAPTION_OPEN, "開く"},
    {IDS_CAPTION_SAVE, "保存"},
    {IDS_CAPTION_CUT, "切取"},
    {IDS_CAPTION_COPY, "ｺﾋﾟｰ"},
    {IDS_CAPTION_PASTE, "貼付"},
    {IDS_CAPTION_UNDO, "Undo"},
    {IDS_CAPTION_REDO, "Redo"},
    {IDS_CAPTION_FIRST, "最初"},
    {IDS_CAPTION_PREV, "前へ"},
    {IDS_CAPTION_STOP, "停止"},
    {IDS_CAPTION_PLAY, "再生"},
    {IDS_CAPTION_NEXT, "次へ"},
    {IDS_CAPTION_LAST, "最後"},
    {IDS_CAPTION_ABOUT, "情報"},
    {IDS_CAPTION_SELECT, "選択"},
    {IDS_CAPTION_RANGE, "範囲"},
    {IDS_CAPTION_PEN, "ペン"},
    {IDS_CAPTION_ADD, "追加"},
    {IDS_CAPTION_DELETE, "削除"},

    {IDS_ABOUT_CAPTION, "バージョン情報 Nimlo Studio"},
    {IDS_ABOUT_VERSION, "NimloDraw Version 0.1"},
    {IDS_ABOUT_AUTHOR, "Copyright (C) 2026 Nimlo Draw の作者たち"},
    {IDS_ABOUT_MAIL, "メール: nimlo@example.org"},
    {IDS_ABOUT_WEB, "https://example.org/nimlo"},
    {IDS_ABOUT_OK, "OK"},

    {IDS_PROPERTY_FORM_TEXT, "TODO: フォームのコントロールをここに配置してください。"},
    {IDS_UNTITLED, "無題"},
    {IDS_ASK_TO_SAVE, "%1 への変更を保存しますか?"},
    {IDS_FAILED_TO_OPEN, "ファイル %1 を開けませんでした。\n%2"},
    {IDS_FAILED_TO_SAVE, "ファイル %1 を保存できませんでした。\n%2"},
    {IDS_OPEN_TITLE, "開く"},
    {IDS_SAVE_AS_TITLE, "名前を付けて保存"},
    {IDS_MAIN_TOOLBAR_TITLE, "ツール バー"},
    {IDS_LEFT_TOOLBAR_TITLE, "左ツールバー"},
    {IDS_FILE_NOT_FOUND, "ファイルが見つかりません。"},
    {IDS_NOT_A_FILE, "ファイルではありません。"},
    {IDS_FILE_UNREADABLE, "ファイルを読み込めません。"},
    {IDS_FILE_UNWRITABLE, "ファイルに書き込めません。"},
    {IDS_PRINT_UNAVAILABLE, "印刷はこのプログラムでは使用できません。"},
    {IDS_FILE_CANNOT_OPEN, "ファイルを開けません。"},
    {IDS_FILE_TOO_LARGE, "ファイルが大きすぎます (%1 バイト)。"},
    {IDS_FILE_NOT_A_DRAWING, "Nimlo Draw の図面ファイルではありません。"},
    {IDS_FILE_NEWER_VERSION, "より新しい形式 (バージョン %1) のファイルです。"},
    {IDS_FILE_MALFORMED, "形式が正しくありません。"},
    {IDS_FILE_TRUNCATED, "ファイルが途中で終わっています。"},
    {IDS_FILE_TOO_MANY_PATHS, "パスが多すぎます (%1)。"},
    {IDS_FILE_TOO_MANY_POINTS, "点が多すぎます (%1)。"},
    {IDS_FILE_BAD_POINT_COUNT, "点の数 %1 が正しくありません。"},
    {IDS_FILE_COORDINATE_RANGE, "座標 %1 が範囲外です。"},
    {IDS_FILE_CANNOT_REPLACE, "既存のファイルを置き換えられません。"},
    {IDS_FILE_AT_LINE, "%1 行目: "},
    {IDS_BUTTON_YES, "はい(&Y)"},
    {IDS_BUTTON_NO, "いいえ(&N)"},
    {IDS_BUTTON_CANCEL, "キャンセル"},
    {IDS_FILE_WRITE_PROTECTED, "ファイルは書き込み禁止です。別の名前で保存してください。"},
    {IDS_FILE_LINK_FOLDER_MISSING, "リンク先のフォルダーが存在しません。"},
    {IDS_NO_DISPLAY, "ディスプレイを開けません。DISPLAY または QT_QPA_PLATFORM を確認してください。"},

    {ID_TOOL_SELECT, "選択ツール\n選択"},
    {ID_TOOL_DIRECT_SELECT, "ダイレクト選択ツール\nダイレクト選択"},
    {ID_VIEW_LEFT_TOOLBAR, "左ツール バーの 表示/非表示\n左ツール バーの表示切り替え"},
    {ID_CONTROL_STOP, "停止\n停止"},
    {ID_CONTROL_PLAY, "再生\n再生"},
    {ID_CONTROL_FIRST, "最初\n最初"},
    {ID_CONTROL_PREV_FRAME, "1フレーム戻る\n1戻る"},
    {ID_CONTROL_LAST, "最後のフレームへ\n最後"},
    {ID_TOOL_PEN, "ペンツール\nペンツール"},
    {ID_CONTROL_NEXT_FRAME, "1フレーム進む\n1進む"},
    {ID_TOOL_DELETE_ANCHOR, "アンカーポイントの削除ツール\n削除ペン"},
    {ID_TOOL_ADD_ANCHOR, "アンカーポイントの追加ツール\n追加ペン"},
    {ID_TOOL_RANGE_SELECT, "範囲を指定して選択\n範囲選択"},

    {AFX_IDS_APP_TITLE, "NimloDraw"},
    {AFX_IDS_IDLEMESSAGE, "レディ"},
    {ID_FILE_NEW, "新規にファイルを作成\n新規ファイル"},
    {ID_FILE_OPEN, "既存のファイルを開く\n開く"},
    {ID_FILE_CLOSE, "作業中のファイルを閉じる\n閉じる"},
    {ID_FILE_SAVE, "作業中のファイルを上書きして保存\n保存"},
    {ID_FILE_SAVE_AS, "作業中のファイルを新しい名前で保存\n名前をつけて保存"},
    {ID_FILE_MRU_FILE1, "指定のファイルを開く"},
    {ID_EDIT_CLEAR, "選択範囲を消去\n消去"},
    {ID_EDIT_CLEAR_ALL, "すべて消去\nすべて消去"},
    {ID_EDIT_COPY, "選択範囲をコピーしてクリップボードに保存\nコピー"},
    {ID_EDIT_CUT, "選択範囲を切り取ってクリップボードに保存\n切り取り"},
    {ID_EDIT_FIND, "指定した文字列の検索\n検索"},
    {ID_EDIT_PASTE, "クリップボードの内容を貼り付け\n貼り付け"},
    {ID_EDIT_REPEAT, "直前に行った動作を繰り返す\n繰り返し"},
    {ID_EDIT_REPLACE, "指定した文字列を他の文字列で置換\n置換"},
    {ID_EDIT_SELECT_ALL, "ファイル内のすべてを選択\nすべて選択"},
    {ID_EDIT_UNDO, "直前に行った動作を元に戻す\n元に戻す"},
    {ID_EDIT_REDO, "取り消した操作をやり直す\nやり直す"},
    {ID_WINDOW_SPLIT, "作業中のウィンドウを分割\n分割"},
    {ID_APP_ABOUT, "プログラム情報、バージョン、著作権を表示します。\nバージョン情報"},
    // A backslash, not a line feed, stands before 終了: the whole text is the prompt.
    {ID_APP_EXIT, "アプリケーションを終了し、ファイルの保存を指示\\終了"},
    {ID_NEXT_PANE, "次のウィンドウに切り替える\n次のペイン"},
    {ID_PREV_PANE, "前のウィンドウに切り替える\n前のペイン"},
    {ID_INDICATOR_EXT, "EXT"},
    {ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_NUM, "NUM"},
    {ID_INDICATOR_SCRL, "SCRL"},
    {ID_INDICATOR_OVR, "上書き"},
    {ID_INDICATOR_REC, "記録"},
    {ID_VIEW_TOOLBAR, "ツール バーの 表示/非表示\nツール バーの表示切り替え"},
    {ID_VIEW_STATUS_BAR, "ステータス バーの 表示/非表示\nステータス バーの表示切り替え"},
});

// Is constexpr so that the static_assert below can run it: an entry put in the wrong place stops
// the build instead of making look-ups fail at run time. The order is that of the ids' numeric
// values, not of their names or of the groups in the table.
constexpr bool IsSorted() {
  // Starts at 1 because each entry is compared with the one before it; at 0 the unsigned i - 1
  // would wrap around.
  for (std::size_t i = 1; i < kStrings.size(); ++i) {
    // Equal ids are refused as well: of two entries with id 5, the search would stop at the first
    // and the second could not be reached.
    if (kStrings[i - 1].id >= kStrings[i].id) return false;
  }
  return true;
}
static_assert(IsSorted(), "the string table must be sorted by id, without duplicates");

}  // namespace

// Returns a null string for an id that has no entry, so a caller gets blank text and no error.
// Placeholders such as %1 come back as they are, for the caller to fill in with arg().
QString CStringTable::Load(StringId id) {
  // The sixteen recent-file commands share one prompt.
  if (id > ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST) id = ID_FILE_MRU_FILE1;
  // Finds the first entry whose id is not less than the one asked for. With ids 10, 20 and 30,
  // asking for 20 gives the entry itself, 25 gives the entry 30, and 31 gives end().
  const auto it = std::lower_bound(kStrings.begin(), kStrings.end(), id,
                                   [](const StringEntry& e, StringId key) { return e.id < key; });
  // A neighbouring entry is not a match, so the id is compared again. The test for end() has to
  // come first, since end() must not be dereferenced.
  if (it == kStrings.end() || it->id != id) return {};
  // The length is passed along because a string_view does not promise a terminating null; fromUtf8
  // makes its own copy of the text.
  return QString::fromUtf8(it->text.data(), static_cast<qsizetype>(it->text.size()));
}

// The part before the first line feed, or the whole text when there is none: "1フレーム戻る\n1戻る" gives
// "1フレーム戻る".
QString CStringTable::Prompt(StringId id) { return Load(id).section(QLatin1Char('\n'), 0, 0); }

// The counterpart of Prompt: "1フレーム戻る\n1戻る" gives "1戻る". A text without a line feed, such as that
// of ID_FILE_MRU_FILE1, has no tip and gives a null string, not the prompt again.
QString CStringTable::Tip(StringId id) {
  const QString text = Load(id);
  const qsizetype lineFeed = text.indexOf(QLatin1Char('\n'));
  // Takes everything after the first line feed, so any later line feeds stay in the tip.
  return lineFeed < 0 ? QString() : text.mid(lineFeed + 1);
}

// Fields count from 0, and empty ones count too: 0 is "Nimlo Draw 0.1", 1 is empty, 2 is
// "NimloDraw" and 4 is ".nmlf". An index past the last field, 6, gives an empty string, while a
// negative one counts from the end, as section() does. Adding or removing a line feed in the
// IDR_MAINFRAME text shifts the fields after it.
QString CStringTable::TemplateField(int index) { return Load(IDR_MAINFRAME).section(QLatin1Char('\n'), index, index); }
