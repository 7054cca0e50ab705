// The main frame of a started application: command states, toolbars, panes,
// the resize rule on real splitters, F6, the status bar and the about box.
#include <QAbstractScrollArea>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include "AppTestCase.h"
#include "FakePrompts.h"
#include "app/CAboutDlg.h"
#include "app/CFrameIndicator.h"
#include "app/CMainFrame.h"
#include "app/CNimloStudioApp.h"
#include "app/CPropertyView.h"
#include "app/CStaticSplitter.h"
#include "app/CStringTable.h"
#include "app/CommandTable.h"
#include "app/DialogUnits.h"
#include "app/UiFonts.h"
#include "app/ZoomText.h"
#include "canvas/CNimloStudioView.h"
#include "model/CEditScope.h"

// Drives a started application through its main frame and checks the result at the places a user
// would see it: title, menus, toolbars, panes, splitters and status bar. QtTest runs init before
// and cleanup after each test function, and again for each row of a data table, so a test starts
// from a fresh untitled drawing and may leave toggles, tools and panes as they fall. Most checks
// go from a QAction, a key press or a mouse click to the frame and then read the document, the
// widgets or the canvas back. Questions that would open a dialog or the desktop are answered by
// m_prompts, and files go into m_dir, both taken from the base class.
class TestMainFrame : public AppTestCase {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void titleOfUntitledDrawing();
  void titleMarksUnsavedChanges();
  void frameIndicatorText_data();
  void frameIndicatorText();
  void frameIndicatorFollowsTheEditedFrame();
  void commandStatesAfterStart_data();
  void commandStatesAfterStart();
  void choosingToolMovesPressedButtonAndCheckMark();
  void captionsTipsAndButtonSizes();
  void leftToolBarToggleResizesPanesAtOnce();
  void mainToolBarToggleLeavesLeftToolBar();
  void statusBarShowsPromptsAndIdleText();
  void greyedMenuItemShowsItsPrompt_data();
  void greyedMenuItemShowsItsPrompt();
  void nextAndPreviousPaneCycleWithinSplitter();
  void functionKeysReachPaneCommands();
  void clickingPaneMakesItActive();
  void panesAtCreation();
  void resizeRuleOnSplitters();
  void draggedSplitterIsPutBackByResize();
  void recentFileItemGreyedWhileListEmpty();
  void fileMenuOffersPrintAfterSaveAs();
  void propertyViewScrollsOverItsForm();
  void aboutBoxLayoutAndEnding();
  void helpOpensTheGuide();
  void zoomCommandsInViewMenuAndStatusBar();
  void timeLineEditKeys_data();
  void timeLineEditKeys();
  void noKeyRunsTwoCommands();
  void languageChosenForNextStart_data();
  void languageChosenForNextStart();

 private:
  // Gives null when the bar holds no button for the command, because widgetForAction finds nothing
  // and qobject_cast passes the null on. commandStatesAfterStart relies on that to skip commands
  // without a button; the other callers dereference the result and must name a command that is on
  // the bar.
  QToolButton* Button(QToolBar* bar, CommandId id) {
    return qobject_cast<QToolButton*>(bar->widgetForAction(Frame().Action(id)));
  }

};

// A failed QVERIFY here makes QtTest skip the test function, so the tests can use Frame() and
// Doc() without checking that the start worked.
void TestMainFrame::init() {
  QVERIFY(StartApp());
}

void TestMainFrame::cleanup() { StopApp(); }

void TestMainFrame::titleOfUntitledDrawing() {
  QCOMPARE(Frame().windowTitle(), QString("無題 - Nimlo Draw 0.1"));
  QVERIFY(Frame().isVisible());
}

// The mark follows the modified flag through an edit, undo, redo and a save.
void TestMainFrame::titleMarksUnsavedChanges() {
  // A lambda rather than a stored string, as the title has to be read anew after each step.
  const auto title = [this] { return Frame().windowTitle(); };
  {
    // The inner block ends the edit scope before the title is read, so the whole change counts as
    // one finished edit that a single undo takes back.
    CEditScope edit(Doc());
    Doc().m_paths.emplace_back(CPoint{10, 10});
    Doc().m_paths.back().AppendSegment({20, 10}, {30, 10}, {40, 10});
  }
  QCOMPARE(title(), QString("無題 * - Nimlo Draw 0.1"));
  // Undo is disabled after start, and trigger() does nothing on a disabled action. The command
  // states are therefore refreshed before undo here and before redo below; without that the title
  // would not change.
  Frame().UpdateCommandUI();
  Frame().Action(ID_EDIT_UNDO)->trigger();
  QCOMPARE(title(), QString("無題 - Nimlo Draw 0.1"));
  Frame().UpdateCommandUI();
  Frame().Action(ID_EDIT_REDO)->trigger();
  QCOMPARE(title(), QString("無題 * - Nimlo Draw 0.1"));
  // The drawing has no file yet, so saving asks for a name and the prompts answer with this path.
  // The title then shows the bare file name, without the directory and without the mark.
  m_prompts->savePath = m_dir->filePath("marked.nmlf");
  Frame().Action(ID_FILE_SAVE)->trigger();
  QCOMPARE(title(), QString("marked.nmlf - Nimlo Draw 0.1"));
}

// The seconds are the frame number divided by the rate, shown with two decimals; the frame count
// does not enter into them. Frame 12 at 24 a second gives 12 / 24 = 0.50, and frame 1 at 30 gives
// 0.033, shown as 0.03.
void TestMainFrame::frameIndicatorText_data() {
  QTest::addColumn<int>("frame");
  QTest::addColumn<int>("count");
  QTest::addColumn<QString>("rate");
  QTest::addColumn<QString>("text");
  QTest::newRow("start") << 0 << 1 << "24" << "0 / 1 (0.00 秒)";
  QTest::newRow("half a second") << 12 << 48 << "24" << "12 / 48 (0.50 秒)";
  QTest::newRow("rounded") << 1 << 900 << "30" << "1 / 900 (0.03 秒)";
  QTest::newRow("one a second") << 3 << 10 << "1" << "3 / 10 (3.00 秒)";
  // 1001 frames of 1001/24000 s each, where a whole rate of 24 would say 41.71.
  QTest::newRow("23.976") << 1001 << 2000 << "23.976" << "1001 / 2000 (41.75 秒)";
}

void TestMainFrame::frameIndicatorText() {
  QFETCH(int, frame);
  QFETCH(int, count);
  QFETCH(QString, rate);
  QFETCH(QString, text);
  // Parse gives an empty optional for a rate it cannot read. The check has to come before *parsed,
  // as dereferencing an empty optional is undefined.
  const std::optional<FrameRate> parsed = FrameRate::Parse(rate.toStdString());
  QVERIFY(parsed);
  QCOMPARE(CFrameIndicator::Text(frame, count, *parsed), text);
}

void TestMainFrame::frameIndicatorFollowsTheEditedFrame() {
  QCOMPARE(Frame().FrameIndicator()->text(), QString("0 / 1 (0.00 秒)"));
  // Frames count from 0, so a keyframe at frame 11 makes the drawing 12 frames long. Moving to
  // frame 6 then reads 6 / 12, and at 24 frames a second that is 0.25 seconds. No refresh is
  // called in between: the indicator has to follow the document by itself.
  QVERIFY(Doc().EditTimeLine(TimeLineEdit::InsertKeyFrame, 4, 11));
  Doc().MoveEditCellTo({4, 6});
  QCOMPARE(Frame().FrameIndicator()->text(), QString("6 / 12 (0.25 秒)"));
}

void TestMainFrame::commandStatesAfterStart_data() {
  QTest::addColumn<unsigned>("id");
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<bool>("checked");

  // QtTest wants the streamed value to have exactly the column's type. The CommandId parameter
  // turns the enumerator into the unsigned value that the "id" column holds.
  const auto row = [](const char* name, CommandId id, bool enabled, bool checked) {
    QTest::newRow(name) << id << enabled << checked;
  };
  row("new", ID_FILE_NEW, true, false);
  row("open", ID_FILE_OPEN, true, false);
  row("save", ID_FILE_SAVE, true, false);
  row("save as", ID_FILE_SAVE_AS, true, false);
  row("print", ID_FILE_PRINT, true, false);
  row("exit", ID_APP_EXIT, true, false);
  row("undo", ID_EDIT_UNDO, false, false);
  row("redo", ID_EDIT_REDO, false, false);
  row("cut", ID_EDIT_CUT, false, false);
  row("copy", ID_EDIT_COPY, false, false);
  row("paste", ID_EDIT_PASTE, false, false);
  // Select is the tool in use after start, so of the six tool rows it is the one expected to be
  // checked.
  row("select", ID_TOOL_SELECT, true, true);
  row("direct select", ID_TOOL_DIRECT_SELECT, true, false);
  row("range select", ID_TOOL_RANGE_SELECT, true, false);
  row("pen", ID_TOOL_PEN, true, false);
  row("add anchor", ID_TOOL_ADD_ANCHOR, true, false);
  row("delete anchor", ID_TOOL_DELETE_ANCHOR, true, false);
  row("play", ID_CONTROL_PLAY, true, false);
  row("stop", ID_CONTROL_STOP, false, false);
  row("first", ID_CONTROL_FIRST, false, false);
  row("previous frame", ID_CONTROL_PREV_FRAME, false, false);
  row("next frame", ID_CONTROL_NEXT_FRAME, false, false);
  row("last", ID_CONTROL_LAST, false, false);
  // These three are checked because the bars they toggle are visible after start.
  row("view toolbar", ID_VIEW_TOOLBAR, true, true);
  row("view left toolbar", ID_VIEW_LEFT_TOOLBAR, true, true);
  row("view status bar", ID_VIEW_STATUS_BAR, true, true);
  row("about", ID_APP_ABOUT, true, false);
  row("next pane", ID_NEXT_PANE, true, false);
  row("previous pane", ID_PREV_PANE, true, false);
  row("zoom in", ID_VIEW_ZOOM_IN, true, false);
  row("zoom out", ID_VIEW_ZOOM_OUT, true, false);
  row("zoom 100", ID_VIEW_ZOOM_100, true, false);
  row("zoom fit", ID_VIEW_ZOOM_FIT, true, false);
  row("onion skin", ID_VIEW_ONION_SKIN, true, false);
  // On the bottom layer's one empty keyframe at frame 0.
  row("insert frame", ID_TIMELINE_INSERT_FRAME, true, false);
  row("insert keyframe", ID_TIMELINE_INSERT_KEYFRAME, false, false);
  row("insert empty keyframe", ID_TIMELINE_INSERT_EMPTY_KEYFRAME, false, false);
  row("remove frame", ID_TIMELINE_REMOVE_FRAME, true, false);
  row("clear keyframe", ID_TIMELINE_CLEAR_KEYFRAME, true, false);
  row("add layer", ID_TIMELINE_ADD_LAYER, true, false);
  row("delete layer", ID_TIMELINE_DELETE_LAYER, true, false);
  row("rename layer", ID_TIMELINE_RENAME_LAYER, true, false);
  row("move layer up", ID_TIMELINE_MOVE_LAYER_UP, true, false);
  row("move layer down", ID_TIMELINE_MOVE_LAYER_DOWN, false, false);
  row("antialias", ID_VIEW_ANTIALIAS, true, false);
}

void TestMainFrame::commandStatesAfterStart() {
  QFETCH(unsigned, id);
  QFETCH(bool, enabled);
  QFETCH(bool, checked);

  QAction* action = Frame().Action(id);
  // Stops before the null pointer is used, should a listed command have no action.
  QVERIFY(action != nullptr);
  QCOMPARE(action->isEnabled(), enabled);
  QCOMPARE(action->isChecked(), checked);
  // The toolbar button, where there is one, shows the same state.
  for (QToolBar* bar : {Frame().MainToolBar(), Frame().LeftToolBar()}) {
    // Commands found in neither bar give null from Button and are checked on their action alone.
    if (QToolButton* button = Button(bar, id)) {
      QCOMPARE(button->isEnabled(), enabled);
      QCOMPARE(button->isChecked(), checked);
    }
  }
}

// The tool lives in the document's m_tool. A click on a button and a trigger of the menu's action
// both have to end there, and the pressed button and the check mark have to follow, with the
// former tool released.
void TestMainFrame::choosingToolMovesPressedButtonAndCheckMark() {
  QToolBar* left = Frame().LeftToolBar();
  QTest::mouseClick(Button(left, ID_TOOL_PEN), Qt::LeftButton);
  QCOMPARE(m_app->GetDocument().m_tool, TOOL_PEN);
  QVERIFY(Button(left, ID_TOOL_PEN)->isChecked());
  QVERIFY(!Button(left, ID_TOOL_SELECT)->isChecked());
  QVERIFY(Frame().Action(ID_TOOL_PEN)->isChecked());
  QVERIFY(!Frame().Action(ID_TOOL_SELECT)->isChecked());

  // Choosing the tool in use leaves its button pressed.
  QTest::mouseClick(Button(left, ID_TOOL_PEN), Qt::LeftButton);
  QVERIFY(Button(left, ID_TOOL_PEN)->isChecked());

  // The menu item moves the button too.
  Frame().Action(ID_TOOL_DELETE_ANCHOR)->trigger();
  QCOMPARE(m_app->GetDocument().m_tool, TOOL_DELETE_ANCHOR);
  QVERIFY(Button(left, ID_TOOL_DELETE_ANCHOR)->isChecked());
  QVERIFY(!Button(left, ID_TOOL_PEN)->isChecked());
}

// A toolbar button has a short caption of its own, apart from the action's menu text. The two
// select tools even share one caption, so only their tool tips tell them apart.
void TestMainFrame::captionsTipsAndButtonSizes() {
  QToolBar* left = Frame().LeftToolBar();
  QCOMPARE(Button(left, ID_TOOL_SELECT)->text(), QString("選択"));
  QCOMPARE(Button(left, ID_TOOL_DIRECT_SELECT)->text(), QString("選択"));
  QCOMPARE(Button(left, ID_TOOL_SELECT)->toolTip(), QString("選択"));
  QCOMPARE(Button(left, ID_TOOL_DIRECT_SELECT)->toolTip(), QString("ダイレクト選択"));
  QCOMPARE(Button(Frame().MainToolBar(), ID_EDIT_COPY)->text(), QString("ｺﾋﾟｰ"));
  QCOMPARE(Button(Frame().MainToolBar(), ID_FILE_NEW)->toolTip(), QString("新規ファイル"));
  QCOMPARE(Button(Frame().MainToolBar(), ID_FILE_NEW)->statusTip(), QString("新規にファイルを作成"));

  // Goes through the same tables that list the toolbar commands, and holds the buttons of one bar
  // to the size of its first. The first entry must therefore be a button and not a separator. The
  // two bars are not compared with each other.
  for (const auto& [bar, buttons] : {std::pair{Frame().MainToolBar(), command_table::MainToolbar()},
                                     std::pair{Frame().LeftToolBar(), command_table::LeftToolbar()}}) {
    const QSize first = Button(bar, buttons.front().command)->size();
    QVERIFY(!Button(bar, buttons.front().command)->icon().isNull());
    int count = 0;
    for (const ToolbarButton& button : buttons) {
      // A separator takes a place in the table but has no button to measure.
      if (button.command == ID_SEPARATOR) continue;
      QCOMPARE(Button(bar, button.command)->size(), first);
      ++count;
    }
    // Keeps the loop from passing on a table that lost entries. Adding a button to a toolbar means
    // changing these numbers.
    QCOMPARE(count, bar == Frame().MainToolBar() ? 15 : 10);
  }
  QCOMPARE(Frame().menuBar()->actions().size(), 6);
  // Menu texts carry the key after a tab and then the mnemonic in brackets. timeLineEditKeys takes
  // this form apart, so the order of the parts matters.
  QCOMPARE(Frame().Action(ID_FILE_NEW)->text(), QString("新規作成\tCtrl+N(&N)"));
  // The lists are compared in order. The first sequence is the one QAction::shortcut() returns, so
  // swapping two keys fails here although both would still work.
  QCOMPARE(Frame().Action(ID_EDIT_COPY)->shortcuts(),
           (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)}));
  QCOMPARE(Frame().Action(ID_EDIT_CUT)->shortcuts(),
           (QList<QKeySequence>{QKeySequence(Qt::SHIFT | Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::Key_X)}));
  QCOMPARE(Frame().Action(ID_EDIT_PASTE)->shortcuts(),
           (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)}));
  QCOMPARE(Frame().Action(ID_EDIT_UNDO)->shortcuts(),
           (QList<QKeySequence>{QKeySequence(Qt::ALT | Qt::Key_Backspace), QKeySequence(Qt::CTRL | Qt::Key_Z)}));
  QCOMPARE(Frame().Action(ID_EDIT_REDO)->shortcuts(),
           (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
  QCOMPARE(Frame().Action(ID_PREV_PANE)->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::SHIFT | Qt::Key_F6)});
  // The fourteen historic accelerators, Ctrl+P for printing, Ctrl+Shift+Z for
  // redo, the five zoom keys, the nine timeline edit keys and Ctrl+I for
  // import, each one key sequence on its command's action.
  int keys = 0;
  for (const CommandId id : command_table::AllCommands()) {
    // Counts key sequences, not commands: copy adds two, a command without keys adds none, and a
    // command without an action is passed over.
    if (QAction* action = Frame().Action(id)) keys += static_cast<int>(action->shortcuts().size());
  }
  // 14 + 1 + 1 + 5 + 9 + 1 = 31. A new shortcut has to be added both to this number and to the
  // list above.
  QCOMPARE(keys, 31);
}

void TestMainFrame::leftToolBarToggleResizesPanesAtOnce() {
  // The width is read again right after each trigger, with no event loop run between. A layout
  // that was merely scheduled would still show the old width, so the toggle has to lay out the
  // frame before it returns.
  const int widthBefore = Frame().centralWidget()->width();
  Frame().Action(ID_VIEW_LEFT_TOOLBAR)->trigger();
  QVERIFY(Frame().LeftToolBar()->isHidden());
  QVERIFY(!Frame().Action(ID_VIEW_LEFT_TOOLBAR)->isChecked());
  QVERIFY(Frame().centralWidget()->width() > widthBefore);

  Frame().Action(ID_VIEW_LEFT_TOOLBAR)->trigger();
  QVERIFY(!Frame().LeftToolBar()->isHidden());
  QVERIFY(Frame().Action(ID_VIEW_LEFT_TOOLBAR)->isChecked());
  // Showing the bar again has to give back exactly the former width, with no pixels lost on the
  // way.
  QCOMPARE(Frame().centralWidget()->width(), widthBefore);
}

// Each toggle is to hide its own bar and clear its own check mark, so the left toolbar is checked
// after the main one has gone.
void TestMainFrame::mainToolBarToggleLeavesLeftToolBar() {
  Frame().Action(ID_VIEW_TOOLBAR)->trigger();
  QVERIFY(Frame().MainToolBar()->isHidden());
  QVERIFY(!Frame().LeftToolBar()->isHidden());
  QVERIFY(!Frame().Action(ID_VIEW_TOOLBAR)->isChecked());
  Frame().Action(ID_VIEW_STATUS_BAR)->trigger();
  QVERIFY(Frame().statusBar()->isHidden());
  QVERIFY(!Frame().Action(ID_VIEW_STATUS_BAR)->isChecked());
}

void TestMainFrame::statusBarShowsPromptsAndIdleText() {
  QCOMPARE(Frame().IdleLabel()->text(), QString("レディ"));
  QVERIFY(Frame().IdleLabel()->isVisible());
  // Sends the frame the same status tip event that highlighting the menu item would, without
  // opening a menu.
  Frame().Action(ID_APP_EXIT)->showStatusText(&Frame());
  // The doubled backslash in the literal is a single one in the prompt.
  QCOMPARE(Frame().statusBar()->currentMessage(), QString("アプリケーションを終了し、ファイルの保存を指示\\終了"));
  QVERIFY(!Frame().IdleLabel()->isVisible());
  // An empty status tip is what Qt sends when the highlight leaves an item. It clears the message,
  // and with it gone the idle label comes back.
  QStatusTipEvent none{QString()};
  QCoreApplication::sendEvent(&Frame(), &none);
  QVERIFY(Frame().IdleLabel()->isVisible());
  // The offscreen platform cannot tell lock keys: the indicators stay hidden.
  for (QLabel* indicator : Frame().Indicators()) QVERIFY(indicator->isHidden());
  // The indicators have their texts even while hidden, so these can be checked on any platform.
  QCOMPARE(Frame().Indicators().at(0)->text(), QString("CAP"));
  QCOMPARE(Frame().Indicators().at(2)->text(), QString("SCRL"));
}

// A menu item can be highlighted from the keyboard or with the pointer. Qt handles the two in
// different event handlers, hence one row for each.
void TestMainFrame::greyedMenuItemShowsItsPrompt_data() {
  QTest::addColumn<bool>("byKey");
  QTest::newRow("arrow key") << true;
  QTest::newRow("pointer") << false;
}

// Undo is greyed right after start; highlighting it in the Edit menu still
// shows its prompt, and choosing it neither runs it nor closes the menu.
void TestMainFrame::greyedMenuItemShowsItsPrompt() {
  QFETCH(bool, byKey);
  QAction* undo = Frame().Action(ID_EDIT_UNDO);
  QMenu* edit = nullptr;
  // Looks for the menu that contains the undo action instead of relying on its place in the menu
  // bar.
  for (QAction* popup : Frame().menuBar()->actions()) {
    if (popup->menu() != nullptr && popup->menu()->actions().contains(undo)) edit = popup->menu();
  }
  QVERIFY(edit != nullptr);
  // The keyboard row depends on this: one press of the Down key in a freshly opened menu goes to
  // the first item.
  QCOMPARE(edit->actions().first(), undo);
  int undone = 0;
  // Counts real runs of the command. The signal would be emitted if Return or the click got
  // through to the greyed item.
  connect(undo, &QAction::triggered, this, [&undone] { ++undone; });

  edit->popup(Frame().mapToGlobal(QPoint(40, 40)));
  // Key and mouse events are sent only once the pop-up is on screen.
  QVERIFY(QTest::qWaitForWindowExposed(edit));
  // Checked again with the menu open, since the rest proves nothing if opening it had enabled
  // undo.
  QVERIFY(!undo->isEnabled());
  if (byKey) {
    QTest::keyClick(edit, Qt::Key_Down);
  } else {
    QTest::mouseMove(edit, edit->actionGeometry(undo).center());
  }
  // Retries while events are processed, because the highlight may come only after a pointer move
  // has been delivered.
  QTRY_COMPARE(edit->activeAction(), undo);
  QCOMPARE(Frame().statusBar()->currentMessage(), QString("直前に行った動作を元に戻す"));
  // The highlight bar shows under the grey text.
  const QRect item = edit->actionGeometry(undo);
  const QImage shot = edit->grab(item).toImage();
  // Samples the item 2 pixels from its left edge at half height, away from the text, so that the
  // pixel shows the plain bar. The Active colour group is named explicitly because a disabled item
  // would otherwise be expected in the grey group's colours.
  QCOMPARE(shot.pixelColor(2, item.height() / 2), edit->palette().color(QPalette::Active, QPalette::Highlight));

  if (byKey) {
    QTest::keyClick(edit, Qt::Key_Return);
  } else {
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->actionGeometry(undo).center());
  }
  QCOMPARE(undone, 0);
  QVERIFY(edit->isVisible());
  // The menu is still open at this point, as the check before it demands, so the test has to close
  // it itself.
  edit->close();
  // The menu bar keeps the application's style: the hint is the pop-ups' own.
  QVERIFY(Frame().menuBar()->style() != edit->style());
}

// Panes 0 to 2 belong to the centre splitter and 3 to 6 to the property splitter. Next and
// previous wrap round inside the splitter of the active pane: 0, 1, 2, 0 and back to 2 on the
// left, 6 to 3 and back to 6 on the right.
void TestMainFrame::nextAndPreviousPaneCycleWithinSplitter() {
  const auto& panes = Frame().Panes();
  QCOMPARE(Frame().ActivePane(), panes[0].widget);  // the timeline
  QAction* next = Frame().Action(ID_NEXT_PANE);
  QAction* previous = Frame().Action(ID_PREV_PANE);
  next->trigger();
  QCOMPARE(Frame().ActivePane(), panes[1].widget);  // the canvas
  // The active view has to change together with the active pane.
  QCOMPARE(Frame().GetActiveView(), panes[1].view);
  next->trigger();
  QCOMPARE(Frame().ActivePane(), panes[2].widget);  // the lower property pane
  next->trigger();
  QCOMPARE(Frame().ActivePane(), panes[0].widget);  // back to the timeline
  previous->trigger();
  QCOMPARE(Frame().ActivePane(), panes[2].widget);

  // The commands stayed in the centre splitter so far, so the test enters the property splitter by
  // setting the pane directly.
  Frame().SetActivePane(panes[6].widget);  // right pane 4
  next->trigger();
  QCOMPARE(Frame().ActivePane(), panes[3].widget);  // right pane 1
  previous->trigger();
  QCOMPARE(Frame().ActivePane(), panes[6].widget);
}

void TestMainFrame::functionKeysReachPaneCommands() {
  Frame().activateWindow();
  // Qt delivers shortcuts to the active window, so without this wait the keys below could be lost.
  QVERIFY(QTest::qWaitForWindowActive(&Frame()));
  const auto& panes = Frame().Panes();
  // After start the timeline, pane 0, is active: F6 goes on to pane 1 and Shift+F6 returns to pane
  // 0.
  QTest::keyClick(&Frame(), Qt::Key_F6);
  QCOMPARE(Frame().ActivePane(), panes[1].widget);
  QTest::keyClick(&Frame(), Qt::Key_F6, Qt::ShiftModifier);
  QCOMPARE(Frame().ActivePane(), panes[0].widget);
}

void TestMainFrame::clickingPaneMakesItActive() {
  const auto& panes = Frame().Panes();
  auto* property = static_cast<CPropertyView*>(panes[4].widget);
  // The click goes to the viewport, the child widget that covers a scroll area and receives its
  // mouse events. Sent to the view itself it would miss the path a real click takes.
  QTest::mouseClick(property->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  QCOMPARE(Frame().ActivePane(), panes[4].widget);
  QCOMPARE(Frame().GetActiveView(), panes[4].view);
}

void TestMainFrame::panesAtCreation() {
  const auto& panes = Frame().Panes();
  // Three panes in the centre splitter and four in the property splitter. Other tests use these
  // indexes, so the order of the list matters as well as its length.
  QCOMPARE(panes.size(), std::size_t{7});
  for (const ViewPane& pane : panes) {
    // The views share the one document of the application, so an edit in one concerns them all.
    QCOMPARE(pane.view->GetDocument(), &m_app->GetDocument());
    QVERIFY(pane.widget->isVisible());
  }
  CStaticSplitter* center = Frame().CenterSplitter();
  CStaticSplitter* right = Frame().PropertySplitter();
  QCOMPARE(center->count(), 3);
  QCOMPARE(right->count(), 4);
  QCOMPARE(center->widget(0), panes[0].widget);
  QCOMPARE(center->widget(1), panes[1].widget);
  QCOMPARE(right->widget(0), panes[3].widget);
  // The creation sizes survive the first restored-size notification. They
  // are measured on the client area, which the menu bar is not part of.
  QVERIFY(Frame().menuBar()->height() > 0);
  const int width = Frame().width();
  const int height = Frame().height() - Frame().menuBar()->height();
  QCOMPARE(Frame().MainSplitter()->sizes().at(0), width - 300);
  QCOMPARE(center->sizes().at(0), 150);
  QCOMPARE(center->sizes().at(1), height - 300);
  // The multiplication comes before the integer division, and changing that order would change the
  // result: 600 * 10 / 45 is 133, while 600 / 45 * 10 is 130. The fourth row takes what is left
  // and is not checked.
  for (int row = 0; row < 3; ++row) QCOMPARE(right->sizes().at(row), height * 10 / 45);
}

// The rule works on the client size: 300 pixels go to the property side, 150 to the timeline, the
// client height less 350 to the canvas, and 10/45 of the height to each of the first three
// property rows. With a menu bar 22 pixels high, 700 leaves 678, so the canvas gets 328 and a row
// 6780 / 45 = 150. The canvas height differs from the one at creation, which is 300 less than the
// client height.
void TestMainFrame::resizeRuleOnSplitters() {
  Frame().resize(900, 700);
  QTRY_COMPARE(Frame().size(), QSize(900, 700));
  const int clientHeight = 700 - Frame().menuBar()->height();
  QCOMPARE(Frame().MainSplitter()->sizes().at(0), 600);
  QCOMPARE(Frame().CenterSplitter()->sizes().at(0), 150);
  QCOMPARE(Frame().CenterSplitter()->sizes().at(1), clientHeight - 350);
  for (int row = 0; row < 3; ++row) {
    QCOMPARE(Frame().PropertySplitter()->sizes().at(row), clientHeight * 10 / 45);
  }

  // 400 pixels high or less: the ideal sizes stay as they were.
  Frame().resize(900, 400);
  QTRY_COMPARE(Frame().size(), QSize(900, 400));
  // Compares IdealSize, the size asked for, as sizes() gives what the splitter fitted into the
  // lower window. clientHeight is still the one worked out for 700 pixels.
  QCOMPARE(Frame().CenterSplitter()->IdealSize(1), clientHeight - 350);
  QCOMPARE(Frame().PropertySplitter()->IdealSize(0), clientHeight * 10 / 45);

  // Through the rule directly: a maximise notification applies it.
  Frame().OnSize(pane_layout::SizeType::Maximized, 1000, 450);
  // OnSize takes the client size, so no menu bar is subtracted: 450 - 350 = 100 for the canvas,
  // 450 * 10 / 45 = 100 for a property row and 1000 - 300 = 700 for the left side.
  QCOMPARE(Frame().CenterSplitter()->IdealSize(1), 100);
  QCOMPARE(Frame().PropertySplitter()->IdealSize(2), 100);
  QCOMPARE(Frame().MainSplitter()->IdealSize(0), 700);
  // Minimising changes nothing.
  Frame().OnSize(pane_layout::SizeType::Minimized, 1200, 900);
  // Had the rule been applied to the minimised size, this would be 1200 - 300 = 900.
  QCOMPARE(Frame().MainSplitter()->IdealSize(0), 700);
}

void TestMainFrame::draggedSplitterIsPutBackByResize() {
  CStaticSplitter* center = Frame().CenterSplitter();
  // What a drag of the first bar leaves behind.
  center->setSizes({250, center->sizes().at(1) - 100, center->sizes().at(2)});
  // setSizes does not emit splitterMoved, so the test emits it as a real drag would. The splitter
  // then takes the dragged 250 as its ideal size, which is what the next resize has to overrule.
  emit center->splitterMoved(250, 1);
  QCOMPARE(center->IdealSize(0), 250);
  // Any real change of size will do, provided the window stays high enough for the resize rule to
  // apply.
  Frame().resize(Frame().width() + 10, Frame().height() + 10);
  QTRY_COMPARE(center->sizes().at(0), 150);
}

void TestMainFrame::fileMenuOffersPrintAfterSaveAs() {
  QMenu* file = Frame().menuBar()->actions().at(0)->menu();
  QVERIFY(file != nullptr);
  QStringList texts;
  // Separators have no text worth comparing, so a dash stands for them in the list.
  for (const QAction* action : file->actions()) texts.append(action->isSeparator() ? QString("-") : action->text());
  const QStringList expected{"新規作成\tCtrl+N(&N)", "開く...\tCtrl+O(&O)", "上書き保存\tCtrl+S(&S)",
                             "名前を付けて保存(&A)...", "エクスポート(&E)...", "印刷(&P)...\tCtrl+P", "-"};
  // Only the first seven entries are compared. Items after the separator can change without
  // touching this test.
  QCOMPARE(texts.mid(0, expected.size()), expected);
  QAction* print = Frame().Action(ID_FILE_PRINT);
  QCOMPARE(print->shortcuts(), QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_P)});
  QCOMPARE(print->statusTip(), QString("作業中のファイルを印刷"));
  QCOMPARE(print->toolTip(), QString("印刷"));
  QVERIFY(print->isEnabled());
}

void TestMainFrame::recentFileItemGreyedWhileListEmpty() {
  QAction* placeholder = Frame().RecentFilePlaceholder();
  QVERIFY(placeholder->isVisible());
  QVERIFY(!placeholder->isEnabled());
  QCOMPARE(placeholder->text(), QString("最近使ったファイル"));
  // The greyed placeholder is not one of the recent file actions: the list is empty while it
  // shows.
  QVERIFY(Frame().RecentFileActions().isEmpty());

  QStringList paths;
  // Opens five files for a list that holds four, so that the oldest has to drop out. The files are
  // empty, and opening an empty file has to succeed.
  for (int i = 0; i < 5; ++i) {
    const QString path = m_dir->filePath(QString("f%1.nmlf").arg(i));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    paths.append(path);
    QCOMPARE(m_app->OpenDocumentFile(path), CNimloStudioApp::OpenOutcome::Opened);
  }
  QVERIFY(!placeholder->isVisible());
  const QList<QAction*> entries = Frame().RecentFileActions();
  QCOMPARE(entries.size(), 4);
  // The newest file comes first: entry 0 is f4 and entry 3 is f1, while f0 is gone. The ampersand
  // makes the number the entry's mnemonic.
  QCOMPARE(entries.at(0)->text(), "&1 " + paths.at(4));
  QCOMPARE(entries.at(3)->text(), "&4 " + paths.at(1));
  QVERIFY(entries.at(0)->isEnabled());
  QCOMPARE(entries.at(0)->statusTip(), QString("指定のファイルを開く"));
  QCOMPARE(Frame().windowTitle(), QString("f4.nmlf - Nimlo Draw 0.1"));

  // Choosing an entry opens that file.
  entries.at(2)->trigger();
  // Entry 2 of f4, f3, f2, f1 is f2, so the file's own number equals the index here.
  QCOMPARE(QString::fromStdString(m_app->GetDocument().GetPathName()), paths.at(2));
}

void TestMainFrame::propertyViewScrollsOverItsForm() {
  // A view of its own outside the frame, so that it can be given sizes the splitters would not
  // allow.
  CPropertyView view(QSize(320, 200), 0);
  const DialogBaseUnits base = dialog_units::BaseUnitsOf(QFontMetrics(ui_fonts::PropertyFormFont()));
  // The form is given in dialog units, which scale with the font. The expected pixels are
  // therefore worked out from the font's metrics and not written down as numbers.
  QCOMPARE(view.Form()->size(), dialog_units::MapDialogRect(QRect(0, 0, 320, 200), base).size());
  view.resize(120, 80);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  QVERIFY(view.horizontalScrollBar()->isVisible());
  QVERIFY(view.verticalScrollBar()->isVisible());
  // The spare 50 pixels leave room for the view's border, so neither direction needs scrolling any
  // more.
  view.resize(view.Form()->width() + 50, view.Form()->height() + 50);
  QTRY_VERIFY(!view.horizontalScrollBar()->isVisible());
}

void TestMainFrame::aboutBoxLayoutAndEnding() {
  CAboutDlg box;
  QCOMPARE(box.windowTitle(), QString("バージョン情報 Nimlo Studio"));
  const DialogBaseUnits base = dialog_units::BaseUnitsOf(QFontMetrics(box.font()));
  QCOMPARE(box.size(), dialog_units::MapDialogRect(QRect(0, 0, 235, 78), base).size());
  // The button's place is in dialog units too, on the same base as the box, so both grow together
  // with the font.
  QCOMPARE(box.OkButton()->geometry(), dialog_units::MapDialogRect(QRect(178, 7, 50, 16), base));
  QVERIFY(box.OkButton()->isDefault());
  QStringList texts;
  for (QLabel* label : box.findChildren<QLabel*>()) texts.append(label->text());
  QVERIFY(texts.contains("NimloDraw Version 0.1"));

  // open() returns at once, where exec() would wait in an event loop of its own and the click
  // below would not be reached.
  box.open();
  QVERIFY(box.isVisible());
  QTest::mouseClick(box.OkButton(), Qt::LeftButton);
  QVERIFY(!box.isVisible());
  QCOMPARE(box.result(), int(QDialog::Accepted));
  // The same box is opened again after each ending, so OK, Escape and closing the window must all
  // leave it hidden and ready for use.
  box.open();
  QTest::keyClick(&box, Qt::Key_Escape);
  QVERIFY(!box.isVisible());
  box.open();
  box.close();
  QVERIFY(!box.isVisible());

  // The about command goes through the routing to the application.
  Frame().Action(ID_APP_ABOUT)->trigger();
  // The box tested above was built directly and did not pass through the prompts, so the count is
  // 1 from the command alone.
  QCOMPARE(m_prompts->aboutShown, 1);
}

// The guide's command hands the Japanese guide of this build to the
// desktop, and says so in the status bar when no program takes it.
void TestMainFrame::helpOpensTheGuide() {
  Frame().Action(ID_HELP_GUIDE)->trigger();
  QCOMPARE(m_prompts->openedWithDesktop.size(), 1);
  const QString guide = m_prompts->openedWithDesktop.first();
  // Also requires that the file exists, so a path that merely looks right is not enough. On
  // failure the path is printed.
  QVERIFY2(guide.endsWith("/guide.ja.md") && QFileInfo(guide).isFile(), qPrintable(guide));

  // Makes the prompts report that no program took the file, which is the case the status bar
  // message is for.
  m_prompts->desktopOpens = false;
  Frame().Action(ID_HELP_GUIDE)->trigger();
  QCOMPARE(Frame().statusBar()->currentMessage(), CStringTable::Load(IDS_GUIDE_NOT_OPENED).arg(guide));
}

void TestMainFrame::timeLineEditKeys_data() {
  QTest::addColumn<unsigned>("id");
  QTest::addColumn<QKeySequence>("key");
  QTest::newRow("insert frame") << unsigned{ID_TIMELINE_INSERT_FRAME} << QKeySequence(Qt::Key_F5);
  QTest::newRow("remove frame") << unsigned{ID_TIMELINE_REMOVE_FRAME} << QKeySequence(Qt::SHIFT | Qt::Key_F5);
  QTest::newRow("insert empty keyframe") << unsigned{ID_TIMELINE_INSERT_EMPTY_KEYFRAME} << QKeySequence(Qt::Key_F7);
  QTest::newRow("insert keyframe") << unsigned{ID_TIMELINE_INSERT_KEYFRAME} << QKeySequence(Qt::Key_F8);
  QTest::newRow("clear keyframe") << unsigned{ID_TIMELINE_CLEAR_KEYFRAME} << QKeySequence(Qt::SHIFT | Qt::Key_F8);
  QTest::newRow("add layer") << unsigned{ID_TIMELINE_ADD_LAYER} << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N);
  QTest::newRow("rename layer") << unsigned{ID_TIMELINE_RENAME_LAYER} << QKeySequence(Qt::Key_F2);
  QTest::newRow("move layer up") << unsigned{ID_TIMELINE_MOVE_LAYER_UP}
                                 << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up);
  QTest::newRow("move layer down") << unsigned{ID_TIMELINE_MOVE_LAYER_DOWN}
                                   << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down);
  // An empty key sequence stands for "no shortcut". timeLineEditKeys turns it into an empty list.
  QTest::newRow("delete layer: menu only") << unsigned{ID_TIMELINE_DELETE_LAYER} << QKeySequence();
}

void TestMainFrame::timeLineEditKeys() {
  QFETCH(unsigned, id);
  QFETCH(QKeySequence, key);
  QAction* action = Frame().Action(id);
  QVERIFY(action != nullptr);
  // Without a key the list itself must be empty; a list holding one empty sequence would not
  // compare equal. The key in the menu text is then cut out between the tab and the mnemonic:
  // "...\tF5(&X)" gives "F5", and a text without a tab gives an empty string, which matches the
  // empty key.
  QCOMPARE(action->shortcuts(), key.isEmpty() ? QList<QKeySequence>{} : QList<QKeySequence>{key});
  // The menu text names the same key.
  QCOMPARE(action->text().section('\t', 1).section("(&", 0, 0), key.toString(QKeySequence::PortableText));
}

// Each key sequence belongs to one command only, so that no key is ambiguous.
void TestMainFrame::noKeyRunsTwoCommands() {
  QHash<QKeySequence, CommandId> owners;
  for (const CommandId id : command_table::AllCommands()) {
    const QAction* action = Frame().Action(id);
    if (action == nullptr) continue;
    for (const QKeySequence& key : action->shortcuts()) {
      // The same command may turn up more than once in the table without harm; only a different
      // owner fails. The message names the key in question.
      QVERIFY2(!owners.contains(key) || owners.value(key) == id, qPrintable(key.toString()));
      owners.insert(key, id);
    }
  }
}


// The zoom items follow the View menu's own behind a separator; they and
// their keys reach the canvas whichever pane is active, and the status bar
// shows the scale beside the indicators.
void TestMainFrame::zoomCommandsInViewMenuAndStatusBar() {
  // The View menu is the fifth of the menu bar. Its 14 items are three, a separator at 3, the zoom
  // items at 4 to 7, a separator at 8, three more at 9 to 11, a separator at 12 and the language
  // menu at 13, which languageChosenForNextStart checks. A new item shifts the indexes in both
  // tests.
  const QList<QAction*> items = Frame().menuBar()->actions().at(4)->menu()->actions();
  QCOMPARE(items.size(), 14);
  QVERIFY(items.at(3)->isSeparator());
  // The onion skin, smoothing and the onion skin's settings come last, behind a
  // separator of their own.
  QVERIFY(items.at(8)->isSeparator());
  QCOMPARE(items.at(9), Frame().Action(ID_VIEW_ONION_SKIN));
  QCOMPARE(items.at(10), Frame().Action(ID_VIEW_ANTIALIAS));
  QCOMPARE(items.at(10)->text(), QString("アンチエイリアス(&A)"));
  QCOMPARE(items.at(11), Frame().Action(ID_VIEW_ONION_SKIN_SETTINGS));
  QCOMPARE(items.at(11)->text(), QString("オニオンスキンの設定(&K)..."));
  QCOMPARE(items.at(4), Frame().Action(ID_VIEW_ZOOM_IN));
  QCOMPARE(items.at(7), Frame().Action(ID_VIEW_ZOOM_FIT));
  QCOMPARE(items.at(4)->text(), QString("ズームイン\tCtrl++(&I)"));
  QCOMPARE(items.at(5)->text(), QString("ズームアウト\tCtrl+-(&O)"));
  QCOMPARE(items.at(6)->text(), QString("100%\tCtrl+0(&Z)"));
  QCOMPARE(items.at(7)->text(), QString("全体を表示\tCtrl+9(&W)"));
  QCOMPARE(items.at(4)->statusTip(), QString("表示を拡大"));
  QCOMPARE(items.at(7)->toolTip(), QString("全体を表示"));
  QCOMPARE(Frame().Action(ID_VIEW_ZOOM_IN)->shortcuts(),
           (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}));

  QLabel* zoom = Frame().ZoomIndicator();
  QCOMPARE(zoom->text(), QString("100%"));
  QVERIFY(zoom->isVisible());
  // The timeline is the active pane after start; the keys still zoom the canvas.
  QCOMPARE(Frame().ActivePane(), Frame().Panes()[0].widget);
  Frame().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&Frame()));
  // Ctrl+= stands for zooming in without Shift on keyboards where plus shares that key. One step
  // multiplies the scale by the square root of 2, so 100 % becomes 141 % and the second step gives
  // 200 %.
  QTest::keyClick(&Frame(), Qt::Key_Equal, Qt::ControlModifier);
  QCOMPARE(zoom->text(), QString("141%"));
  QTest::keyClick(&Frame(), Qt::Key_Plus, Qt::ControlModifier);
  QCOMPARE(zoom->text(), QString("200%"));
  QTest::keyClick(&Frame(), Qt::Key_0, Qt::ControlModifier);
  QCOMPARE(zoom->text(), QString("100%"));
  QTest::keyClick(&Frame(), Qt::Key_Minus, Qt::ControlModifier);
  // One step out divides by the same factor: 100 / 1.414 = 70.7.
  QCOMPARE(zoom->text(), QString("70.7%"));
  QTest::keyClick(&Frame(), Qt::Key_9, Qt::ControlModifier);
  // An empty drawing fits the stage, which the default window's canvas cannot hold at 100 %.
  const auto* canvas = qobject_cast<const CNimloStudioView*>(Frame().Panes()[1].widget);
  QVERIFY(canvas != nullptr);
  const QSize room = canvas->viewport()->size();
  const CViewTransform::Area shown = canvas->View().Visible(room.width(), room.height());
  // The visible area is in drawing coordinates and has to cover the whole stage, from 0, 0 to
  // 1280, 720. It may reach beyond on the sides where the canvas has another shape.
  QVERIFY(shown.left <= 0 && shown.top <= 0 && shown.right >= 1280 && shown.bottom >= 720);
  QVERIFY(canvas->View().Scale() < 1.0);
  // The fitted scale depends on the window's size, so the expected text is formatted from the
  // scale the canvas really has.
  QCOMPARE(zoom->text(), zoom_text::Percent(canvas->View().Scale()));
  // Goes back to 100 % first, because a step out from the fitted scale would not end at 70.7 %.
  Frame().Action(ID_VIEW_ZOOM_100)->trigger();
  Frame().Action(ID_VIEW_ZOOM_OUT)->trigger();
  QCOMPARE(zoom->text(), QString("70.7%"));
}

// 表示 > 言語 ends the View menu behind a separator; a choice is kept in the
// settings at once, for the next start, and shows as the one checked item.
void TestMainFrame::languageChosenForNextStart_data() {
  // This column is an int, so the rows cast the command to int and the test casts it back to
  // CommandId before comparing.
  QTest::addColumn<int>("command");
  QTest::addColumn<QString>("kept");
  QTest::newRow("japanese") << static_cast<int>(ID_VIEW_LANGUAGE_JAPANESE) << "ja";
  QTest::newRow("english") << static_cast<int>(ID_VIEW_LANGUAGE_ENGLISH) << "en";
}

void TestMainFrame::languageChosenForNextStart() {
  QFETCH(int, command);
  QFETCH(QString, kept);
  const QList<QAction*> items = Frame().menuBar()->actions().at(4)->menu()->actions();
  QVERIFY(items.at(12)->isSeparator());
  QCOMPARE(items.at(13)->text(), QString("言語(&G)"));
  const QList<QAction*> languages = items.at(13)->menu()->actions();
  const QList<CommandId> ids{ID_VIEW_LANGUAGE_JAPANESE, ID_VIEW_LANGUAGE_ENGLISH, ID_VIEW_LANGUAGE_SYSTEM};
  // The lengths are compared first, as the loop goes by the length of ids and would read past the
  // end of a shorter menu.
  QCOMPARE(languages.size(), ids.size());
  for (qsizetype i = 0; i < ids.size(); ++i) QCOMPARE(languages.at(i), Frame().Action(ids.at(i)));
  // With nothing chosen, the system's language is.
  QVERIFY(m_app->CommandState(ID_VIEW_LANGUAGE_SYSTEM).IsChecked());

  Frame().Action(command)->trigger();
  // Read through a QSettings object of the test's own, from the ini file in the temporary
  // directory, and without stopping the application first.
  const QSettings settings(m_dir->filePath("settings.ini"), QSettings::IniFormat);
  QCOMPARE(settings.value("Settings/Language").toString(), kept);
  // Checks all three items, so the system's language, checked before, must have lost its mark to
  // the chosen one.
  for (const CommandId id : ids) QCOMPARE(m_app->CommandState(id).IsChecked(), id == static_cast<CommandId>(command));
  // The window keeps its language until the next start.
  QCOMPARE(Frame().menuBar()->actions().at(0)->text(), QString("ファイル(&F)"));
  QCOMPARE(Frame().statusBar()->currentMessage(), QString("表示する言語は次回の起動から変わります。"));
}

QTEST_MAIN(TestMainFrame)
#include "TestMainFrame.moc"
