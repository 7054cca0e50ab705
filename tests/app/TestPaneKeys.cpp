// The typing keys of the started program: the tools' keys, frame stepping,
// Enter for playback and Ctrl+A act while the canvas or the timeline has
// focus and leave a text field alone; the menus and the buttons' tooltips
// name them.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QHelpEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>

#include "AppTestCase.h"
#include "app/CStringTable.h"
#include "app/CommandActions.h"
#include "app/CommandTable.h"
#include "canvas/tools/ToolTable.h"

Q_DECLARE_METATYPE(ToolMode)

namespace {

// The key text is passed with its length, so it need not end in a null. The portable format keeps
// the parsing independent of the user's language.
QKeySequence KeysOf(const Accelerator& key) {
  return QKeySequence::fromString(QString::fromLatin1(key.keys.data(), static_cast<qsizetype>(key.keys.size())),
                                  QKeySequence::PortableText);
}

// Two frames to step between and play.
const QByteArray kAnimation =
    "nimlo-drawing 2\nrate 10\nlayers 1\n"
    "layer 上\nflag 0\nframes 20\nkeys 2\n"
    "key 0\npaths 1\npath 4\n20 20\n40 20\n60 20\n80 20\n"
    "key 10\npaths 1\npath 4\n20 120\n40 120\n60 120\n80 120\nend\n";

// Positions in the frame's list of panes. The enum is unscoped so that a value converts to the int
// that Focus takes.
enum Pane { kTimeLine = 0, kCanvas = 1, kProperties = 2 };

}  // namespace

class TestPaneKeys : public AppTestCase {
  Q_OBJECT

 private slots:
  // A widget gets keyboard focus only in the active window, so each test waits for activation
  // before it sets focus or types.
  void init() {
    QVERIFY(StartApp());
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));
  }
  void cleanup() { StopApp(); }

  // The rows come from the tool table itself, so a tool that gains a key is tested without a
  // change here. Each key gets one row for the canvas and one for the timeline.
  void toolKeyChoosesTheTool_data() {
    QTest::addColumn<int>("pane");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<ToolMode>("tool");
    for (const ToolRow& row : tool_table::kRows) {
      if (row.key.empty()) continue;
      const QKeySequence key = KeysOf(Accelerator{row.key, row.Command()});
      for (const Pane pane : {kCanvas, kTimeLine}) {
        const QString name =
            QStringLiteral("%1 in the %2").arg(key.toString(), pane == kCanvas ? "canvas" : "timeline");
        // The column was declared as int and Qt Test checks the streamed type against it, so the
        // enum value is converted first.
        QTest::newRow(qPrintable(name)) << int{pane} << key << row.mode;
      }
    }
  }

  void toolKeyChoosesTheTool() {
    QFETCH(int, pane);
    QFETCH(QKeySequence, key);
    QFETCH(ToolMode, tool);
    // Starts from a different tool, so that the key has to make the change: the row for
    // TOOL_SELECT begins with TOOL_PEN, the others with TOOL_SELECT.
    const ToolMode other = tool == TOOL_SELECT ? TOOL_PEN : TOOL_SELECT;
    Frame().Action(ToolCommandOf(other))->trigger();
    Focus(pane);
    Type(key);
    QCOMPARE(Doc().m_tool, tool);
    QVERIFY(Frame().Action(ToolCommandOf(tool))->isChecked());
  }

  void keysLeaveATextFieldAlone() {
    // Gives Ctrl+A something to select in the drawing, so that the empty selection checked at the
    // end means the key never got there.
    Doc().m_paths.push_back(CBezierPath::FromPoints({{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    auto* field = new QLineEdit(Frame().Panes().at(kProperties).widget);
    // A child added to a parent that is already visible stays hidden until shown, and a hidden
    // widget cannot take focus.
    field->show();
    field->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), field);
    for (const char* keys : {"O", "R", "=", ",", "Ctrl+A"}) Type(QKeySequence(QString::fromLatin1(keys)));
    QCOMPARE(Doc().m_tool, TOOL_SELECT);
    // The letters arrive in lower case because Type sends no Shift with them. Ctrl+A adds no text
    // but selects the field's own, which the next check confirms.
    QCOMPARE(field->text(), QStringLiteral("or=,"));
    QCOMPARE(field->selectedText(), field->text());
    QVERIFY(Doc().m_paths[0].m_selected.empty());
  }

  // Nor do they act in a pane that takes no text of its own.
  void keysActOnlyInTheDrawingPanes() {
    // A check box does not use the letter O, so the key event can pass on to its parents, and even
    // then the tool must stay as it was.
    auto* box = new QCheckBox(Frame().Panes().at(kProperties).widget);
    box->show();
    box->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), box);
    Type(QKeySequence(Qt::Key_O));
    QCOMPARE(Doc().m_tool, TOOL_SELECT);
  }

  void frameKeysStepAndEnterPlays_data() {
    QTest::addColumn<int>("pane");
    QTest::newRow("canvas") << int{kCanvas};
    QTest::newRow("timeline") << int{kTimeLine};
  }

  void frameKeysStepAndEnterPlays() {
    QFETCH(int, pane);
    OpenAnimation();
    Focus(pane);
    Type(QKeySequence(Qt::Key_Period));
    Type(QKeySequence(Qt::Key_Period));
    // The animation has its keys at 0 and 10, so reaching 2 after two presses shows that the step
    // is one frame and not one key.
    QCOMPARE(Doc().EditFrame(), 2);
    Type(QKeySequence(Qt::Key_Comma));
    QCOMPARE(Doc().EditFrame(), 1);

    Type(QKeySequence(Qt::Key_Return));
    QVERIFY(Doc().IsPlaying());
    Type(QKeySequence(Qt::Key_Return));
    QVERIFY(!Doc().IsPlaying());
    // Qt has separate codes for the main Return key and the keypad's Enter, so both must start and
    // stop playback.
    Type(QKeySequence(Qt::Key_Enter));
    QVERIFY(Doc().IsPlaying());
    Type(QKeySequence(Qt::Key_Enter));
    QVERIFY(!Doc().IsPlaying());
  }

  void ctrlASelectsEveryAnchorOfTheDrawing() {
    Doc().m_paths.push_back(CBezierPath::FromPoints({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}));
    Doc().m_paths.push_back(CBezierPath::FromPoints({{50, 0}, {51, 1}, {52, 2}, {53, 3}}));
    Focus(kCanvas);
    Type(QKeySequence(Qt::CTRL | Qt::Key_A));
    // In a Bézier path every third point is an anchor and those between are control points. Seven
    // points make two joined curves with anchors 0, 3 and 6; four points make one, with 0 and 3.
    QCOMPARE(Doc().m_paths[0].m_selected, (std::vector<std::int32_t>{0, 3, 6}));
    QCOMPARE(Doc().m_paths[1].m_selected, (std::vector<std::int32_t>{0, 3}));
  }

  void editMenuOffersSelectAllAndFlips() {
    Doc().m_paths.push_back(CBezierPath::FromPoints({{0, 0}, {10, 0}, {20, 10}, {30, 10}}));
    Doc().m_currentPath = 0;
    // Refreshes the enabled state after the direct change to the document. Triggering a disabled
    // action does nothing, so the flip below depends on it.
    Frame().UpdateCommandUI();
    // The Edit menu is found by its position, second in the menu bar, so moving the menus means
    // changing this index.
    QMenu* edit = Frame().menuBar()->actions().at(1)->menu();
    const QList<QAction*> items = edit->actions();
    QVERIFY(items.contains(Frame().Action(ID_EDIT_SELECT_ALL)));
    QVERIFY(items.contains(Frame().Action(ID_EDIT_FLIP_HORIZONTAL)));
    QVERIFY(items.contains(Frame().Action(ID_EDIT_FLIP_VERTICAL)));
    QVERIFY(Frame().Action(ID_EDIT_FLIP_HORIZONTAL)->isEnabled());
    Frame().Action(ID_EDIT_FLIP_HORIZONTAL)->trigger();
    // The path spans x from 0 to 30 and is mirrored within that span, so x becomes 30 - x: 10
    // turns into 20 and 20 into 10. The y values and the order of the points stay.
    QCOMPARE(Doc().m_paths[0].m_points, (std::vector<CPoint>{{30, 0}, {20, 0}, {10, 10}, {0, 10}}));
    // Without anything to flip the items stand greyed.
    Doc().m_currentPath = -1;
    Frame().UpdateCommandUI();
    QVERIFY(!Frame().Action(ID_EDIT_FLIP_VERTICAL)->isEnabled());
  }

  // A tool's button shows its key after the tooltip, which stays the
  // command's own text.
  void tooltipsNameTheKeys_data() {
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<bool>("left");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ellipse") << unsigned{ID_TOOL_ELLIPSE} << true << QStringLiteral("楕円ツール (O)");
    QTest::newRow("add anchor") << unsigned{ID_TOOL_ADD_ANCHOR} << true << QStringLiteral("追加ペン (=)");
    QTest::newRow("next frame") << unsigned{ID_CONTROL_NEXT_FRAME} << false << QStringLiteral("1進む (.)");
    QTest::newRow("play") << unsigned{ID_CONTROL_PLAY} << false << QStringLiteral("再生 (Enter)");
    QTest::newRow("no key: save") << unsigned{ID_FILE_SAVE} << false << QStringLiteral("保存");
  }

  void tooltipsNameTheKeys() {
    QFETCH(unsigned, command);
    QFETCH(bool, left);
    QFETCH(QString, shown);
    QToolBar* bar = left ? Frame().LeftToolBar() : Frame().MainToolBar();
    // The result is null when the action is not on this bar, so the row's "left" value must match
    // the bar that holds the command.
    QWidget* button = bar->widgetForAction(Frame().Action(command));
    QVERIFY(button != nullptr);
    QCOMPARE(button->toolTip(), CStringTable::Tip(command));
    const QPoint middle = button->rect().center();
    // Sending the help event directly spares the test the hover delay. The event needs the
    // position both within the button and on the screen.
    QHelpEvent help(QEvent::ToolTip, middle, button->mapToGlobal(middle));
    QApplication::sendEvent(button, &help);
    QTRY_COMPARE(QToolTip::text(), shown);
    QToolTip::hideText();
  }

  // Each menu item names, after its tab, a key that runs it; no typing key is
  // also a window-wide shortcut, which would run wherever the focus is.
  void menusNameThePaneKeys() {
    // A command can have several keys, so they are gathered in a list, and the menu item need name
    // just one of them.
    QHash<CommandId, QList<QKeySequence>> keys;
    for (const Accelerator& key : command_table::PaneKeys()) keys[key.command].append(KeysOf(key));
    for (const ToolRow& row : tool_table::kRows) {
      if (!row.key.empty()) QVERIFY(keys.contains(row.Command()));
    }
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
      QAction* action = Frame().Action(it.key());
      QVERIFY(action != nullptr);
      // Takes what follows the tab and cuts it off before a mnemonic in brackets:
      // "Play\tEnter(&P)" would give "Enter". An item with no tab gives an empty sequence, which
      // fails the check.
      const QString named = action->text().section('\t', 1).section("(&", 0, 0);
      QVERIFY2(it.value().contains(QKeySequence::fromString(named, QKeySequence::PortableText)),
               qPrintable(action->text()));
    }
    for (const CommandId id : command_table::AllCommands()) {
      const QAction* action = Frame().Action(id);
      // A command may have no action in the frame, and then there is no shortcut to compare.
      if (action == nullptr) continue;
      for (const QKeySequence& shortcut : action->shortcuts()) {
        for (const QList<QKeySequence>& paneKeys : keys) QVERIFY(!paneKeys.contains(shortcut));
      }
    }
  }

 private:
  // Focus may land on a child of the pane instead of the pane itself, so either is accepted. The
  // wait lets pending focus events arrive before a key is typed.
  void Focus(int pane) {
    QWidget* widget = Frame().Panes().at(static_cast<std::size_t>(pane)).widget;
    widget->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(QApplication::focusWidget() != nullptr &&
                (QApplication::focusWidget() == widget || widget->isAncestorOf(QApplication::focusWidget())));
  }

  // Sends the first combination of the sequence to whichever widget has focus, so the focus must
  // be set beforehand.
  void Type(const QKeySequence& key) {
    const QKeyCombination combination = key[0];
    QTest::keyClick(QApplication::focusWidget(), combination.key(), combination.keyboardModifiers());
  }

  void OpenAnimation() {
    const QString path = m_dir->filePath("animation.nmlf");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kAnimation);
    // Closing writes out the buffered bytes, so the program finds the whole drawing when it opens
    // the path.
    file.close();
    QCOMPARE(m_app->OpenDocumentFile(path), CNimloStudioApp::OpenOutcome::Opened);
  }
};

QTEST_MAIN(TestPaneKeys)
#include "TestPaneKeys.moc"
