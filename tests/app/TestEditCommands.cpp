// The Edit menu of a started application: undo and redo with their states
// and keys, cut, copy and paste through the real clipboard, hostile pastes,
// and the save question following the history.
#include <QAbstractScrollArea>
#include <QClipboard>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QXmlStreamReader>
#include <QtTest>

#include "../model/HistoryFixtures.h"
#include "../model/StyleFixtures.h"
#include "AppTestCase.h"
#include "FakePrompts.h"
#include "app/CMainFrame.h"
#include "app/CNimloStudioApp.h"
#include "app/CDocumentFiles.h"
#include "app/CStringTable.h"
#include "model/CDrawingFormat.h"

using history_fixtures::StateOf;

namespace {

// What a hostile clipboard holds.
using MakeData = std::function<QMimeData*()>;

// Drives a started application through its frame: actions are triggered, clicks and keys are sent
// to the widgets, and the document, the clipboard and the status bar are then inspected. The
// helpers at the top build clipboard contents, as plain text, as our own type or as the text of
// saved files. Many tests put paths straight into the document, which leaves the history empty,
// record its state and compare after the command. A paste or copy that is refused must leave both
// the state and the history as they were and explain itself in the status bar.
QMimeData* Text(const QByteArray& text) {
  auto* data = new QMimeData;
  data->setText(QString::fromUtf8(text));
  return data;
}

// The bytes go in as they are, without a detour through QString, so zero bytes and invalid UTF-8
// reach the parser unchanged.
QMimeData* Ours(const QByteArray& bytes) {
  auto* data = new QMimeData;
  data->setData(QStringLiteral("application/x-nimlodraw-paths"), bytes);
  return data;
}

QByteArray TooManyPaths() {
  QByteArray text = "nimlo-drawing 1\npaths " + QByteArray::number(CDrawingFormat::kMaxPaths + 1) + "\n";
  return text;
}

// The text of a saved file: an animation of one layer named `name`.
QByteArray SavedFile(const QByteArray& name) {
  return "nimlo-drawing 2\nrate 24\nlayers 1\nlayer " + name +
         "\nflag 0\nframes 1\nkeys 1\nkey 0\npaths 1\npath 1\n5 5\nend\n";
}

// The text of a saved file of version 3: one layer with the given look
// lines.
QByteArray SavedFile3(const QByteArray& look) {
  return "nimlo-drawing 3\nrate 24\nlayers 1\nlayer 背景\nflag 0\n" + look +
         "frames 1\nkeys 1\nkey 0\npaths 1\npath 1\n5 5\nend\n";
}

// How the user asks for a paste.
enum class PasteWay { Menu, Toolbar, CtrlV, ShiftInsert };

// The tests fill this by position, so the order of the members has to match the lists in States
// and ButtonStates.
struct EnabledStates {
  bool undo, redo, cut, copy, paste;
  bool operator==(const EnabledStates&) const = default;
};

}  // namespace

// Needed to use the type in a test column and to fetch it. The rows hold a function and not the
// data itself because the clipboard takes ownership of the QMimeData it is given, so each run has
// to make its own.
Q_DECLARE_METATYPE(MakeData)
Q_DECLARE_METATYPE(PasteWay)

class TestEditCommands : public AppTestCase {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void statesFollowTheHistoryInMenuAndToolbar();
  void keysUndoAndRedo();
  void copyPutsOurTypeAndSvgOnTheClipboard();
  void copyAndPasteKeepEachPathsStyle();
  void pasteOffsetsEachRepeatAndCutRemoves();
  void pasteTakesDrawingText();
  void pasteTakesSvgWithItsStyles_data();
  void pasteTakesSvgWithItsStyles();
  void hostilePasteChangesNothing_data();
  void hostilePasteChangesNothing();
  void pasteOfNoDrawingSaysWhyHoweverAsked_data();
  void pasteOfNoDrawingSaysWhyHoweverAsked();
  void copyOrCutThatCannotBeWrittenSaysWhy_data();
  void copyOrCutThatCannotBeWrittenSaysWhy();
  void saveQuestionOnlyWhenDrawingDiffers();
  void deleteKeyOnTheClickedCanvas();

 private:
  // Pane 1 is the canvas. Mouse events go to the viewport of its scroll area, while the keyboard
  // focus belongs to the scroll area itself, so tests compare the focus with the pane. The cast is
  // unchecked and relies on the order of the panes.
  QWidget* Canvas() { return static_cast<QAbstractScrollArea*>(Frame().Panes()[1].widget)->viewport(); }
  void ClickCanvas(QPoint at) { QTest::mouseClick(Canvas(), Qt::LeftButton, {}, at); }
  // Two paths of one segment, the first with an anchor selected.
  void LayOutTwoPaths();
  // Refreshes the commands before reading them, so the result reflects the present document and
  // clipboard.
  EnabledStates States();
  // Reads the toolbar buttons without a refresh; call States first, or wait for the idle update.
  EnabledStates ButtonStates();
  void Paste(PasteWay way);

};

void TestEditCommands::init() {
  // The clipboard outlives the application under test. What an earlier test left there would
  // enable Paste and break the first expectation below.
  QGuiApplication::clipboard()->clear();
  QVERIFY(StartApp());
}

void TestEditCommands::cleanup() { StopApp(); }

void TestEditCommands::LayOutTwoPaths() {
  // Writing the members directly bypasses the history, so Undo stays unavailable and later checks
  // on CanUndo see only what the command did.
  Doc().m_paths = {CBezierPath::FromPoints({{20, 20}, {30, 20}, {40, 20}, {50, 20}}),
                   CBezierPath::FromPoints({{20, 80}, {30, 90}, {40, 90}, {50, 80}})};
  // Point 3 is the end anchor of the first path, while the current path is the second. A copy that
  // takes the first path therefore shows that selected anchors win over the current path.
  Doc().m_paths[0].m_selected = {3};
  Doc().m_currentPath = 1;
  // Nothing tells the frame about direct writes, so the states of the commands have to be
  // refreshed by hand.
  Frame().UpdateCommandUI();
}

EnabledStates TestEditCommands::States() {
  Frame().UpdateCommandUI();
  const auto on = [this](CommandId id) { return Frame().Action(id)->isEnabled(); };
  return {on(ID_EDIT_UNDO), on(ID_EDIT_REDO), on(ID_EDIT_CUT), on(ID_EDIT_COPY), on(ID_EDIT_PASTE)};
}

EnabledStates TestEditCommands::ButtonStates() {
  const auto on = [this](CommandId id) {
    // A toolbar holds a separate widget for each action, so the button is asked itself instead of
    // trusting the action's state.
    return Frame().MainToolBar()->widgetForAction(Frame().Action(id))->isEnabled();
  };
  return {on(ID_EDIT_UNDO), on(ID_EDIT_REDO), on(ID_EDIT_CUT), on(ID_EDIT_COPY), on(ID_EDIT_PASTE)};
}

void TestEditCommands::statesFollowTheHistoryInMenuAndToolbar() {
  // The checks return from the lambda only: a failed expectation is recorded and the test
  // continues with the next step. States has to run first, as it refreshes what ButtonStates
  // reads.
  const auto expect = [this](EnabledStates expected) {
    QVERIFY(States() == expected);
    QVERIFY(ButtonStates() == expected);
  };
  // The order is undo, redo, cut, copy, paste. With an empty document and an empty clipboard,
  // everything is off.
  expect({false, false, false, false, false});
  Frame().Action(ID_TOOL_PEN)->trigger();
  ClickCanvas({40, 60});
  // The canvas's input brings the idle update of every command.
  QTRY_VERIFY(Frame().Action(ID_EDIT_UNDO)->isEnabled());
  ClickCanvas({140, 60});
  // The pen's path is now the current one, so it can be cut or copied though nothing has been put
  // on the clipboard.
  expect({true, false, true, true, false});
  // Each click is one step: this takes back the second point and leaves the path, so undo and redo
  // are both possible.
  Frame().Action(ID_EDIT_UNDO)->trigger();
  expect({true, true, true, true, false});
  Frame().Action(ID_EDIT_UNDO)->trigger();
  // The pen's path is gone, and with it the current path.
  expect({false, true, false, false, false});
  Frame().Action(ID_EDIT_REDO)->trigger();
  Frame().Action(ID_EDIT_REDO)->trigger();
  expect({true, false, true, true, false});
  Frame().Action(ID_EDIT_COPY)->trigger();
  // Copying enables Paste and leaves the undo and redo states alone, as it is not an edit.
  expect({true, false, true, true, true});
  // An exact comparison, so a key name added to the tip would fail.
  QCOMPARE(Frame().Action(ID_EDIT_UNDO)->toolTip(), QString("元に戻す"));
  QCOMPARE(Frame().Action(ID_EDIT_REDO)->toolTip(), QString("やり直す"));
}

void TestEditCommands::keysUndoAndRedo() {
  Frame().activateWindow();
  // Shortcuts reach only an active window.
  QVERIFY(QTest::qWaitForWindowActive(&Frame()));
  Frame().Action(ID_TOOL_PEN)->trigger();
  ClickCanvas({40, 60});
  ClickCanvas({140, 60});
  // The full state after both clicks; the last redo has to bring back exactly this.
  const auto drawn = StateOf(Doc());
  // The keys reach the command once the idle update has enabled it.
  QTRY_VERIFY(Frame().Action(ID_EDIT_UNDO)->isEnabled());
  QTest::keyClick(&Frame(), Qt::Key_Z, Qt::ControlModifier);
  // The first undo removes the second click's point, and the next removes the path, which the
  // first click made.
  QCOMPARE(Doc().m_paths.at(0).m_points.size(), std::size_t{1});
  // The second key for undo. Redo has two as well, Ctrl+Y and Ctrl+Shift+Z, and each of the four
  // is used once.
  QTest::keyClick(&Frame(), Qt::Key_Backspace, Qt::AltModifier);
  QCOMPARE(Doc().PathCount(), 0);
  QTest::keyClick(&Frame(), Qt::Key_Y, Qt::ControlModifier);
  QCOMPARE(Doc().PathCount(), 1);
  QTest::keyClick(&Frame(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  COMPARE_STATE(StateOf(Doc()), drawn);
}

void TestEditCommands::copyPutsOurTypeAndSvgOnTheClipboard() {
  LayOutTwoPaths();
  const auto before = StateOf(Doc());
  Frame().Action(ID_EDIT_COPY)->trigger();
  // Copy must not move the selection, change the current path or add a step to undo.
  COMPARE_STATE(StateOf(Doc()), before);
  QVERIFY(!Doc().CanUndo());

  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  QVERIFY(data != nullptr);
  QVERIFY(data->hasFormat("application/x-nimlodraw-paths"));
  QVERIFY(data->hasFormat("image/svg+xml"));
  // Our type holds the .nmlf text of the path with the selected anchor.
  const QByteArray ours = data->data("application/x-nimlodraw-paths");
  std::vector<CBezierPath> copied;
  QVERIFY(CDrawingFormat::Parse(ours.toStdString(), copied).Ok());
  // Only the path with the selected anchor is copied; the current path, the second one, stays out.
  QCOMPARE(copied.size(), std::size_t{1});
  QCOMPARE(copied[0].m_points, Doc().m_paths[0].m_points);

  QXmlStreamReader svg(data->data("image/svg+xml"));
  int paths = 0;
  while (!svg.atEnd()) {
    if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == QLatin1String("path")) ++paths;
  }
  // The loop above also ends at a syntax error, so without this check a broken SVG could pass with
  // the right count.
  QVERIFY(!svg.hasError());
  QCOMPARE(paths, 1);
}

// Styles travel with the paths: our type and the SVG both carry them, the
// pasted paths have them (not the style new paths take), and undo and redo
// of the paste keep them.
void TestEditCommands::copyAndPasteKeepEachPathsStyle() {
  using namespace style_fixtures;
  LayOutTwoPaths();
  Frame().Action(ID_EDIT_COPY)->trigger();
  const QByteArray plain = QGuiApplication::clipboard()->mimeData()->data("application/x-nimlodraw-paths");
  // Paths without a style of their own are written in version 1 of the format; the styled copy
  // further down needs version 3.
  QVERIFY2(plain.startsWith("nimlo-drawing 1\n"), plain.constData());

  Doc().m_paths[0].m_style = kRedFilledClosed;
  Doc().m_paths[1].m_style = kTranslucent;
  // With an anchor selected in each path, both are copied.
  Doc().m_paths[1].m_selected = {0};
  // A style unlike either path's. If pasted paths took the style meant for new ones, the
  // comparison after the paste would show it.
  Doc().m_currentStyle = kFillOnly;
  const QStringList copied = StylesOf(Doc().m_paths);
  Frame().Action(ID_EDIT_COPY)->trigger();
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  const QByteArray ours = data->data("application/x-nimlodraw-paths");
  QVERIFY2(ours.startsWith("nimlo-drawing 3\n"), ours.constData());
  QStringList fills;
  QXmlStreamReader svg(data->data("image/svg+xml"));
  while (!svg.atEnd()) {
    if (svg.readNext() == QXmlStreamReader::StartElement && svg.name() == QLatin1String("path")) {
      // Joins the fill with the last character of the path data: Z if the path is closed,
      // otherwise the last digit of the final coordinate. The second path is open and ends at 50,
      // 80, so its entry ends in 0.
      fills << svg.attributes().value("fill").toString() + " " + svg.attributes().value("d").toString().right(1);
    }
  }
  QCOMPARE(fills, (QStringList{"#ff0000 Z", "#010203 0"}));

  Frame().Action(ID_EDIT_PASTE)->trigger();
  QCOMPARE(Doc().PathCount(), 4);
  // The pasted paths follow the originals in the same order, each with the style of its source.
  QCOMPARE(StylesOf(Doc().m_paths), copied + copied);
  // One undo takes away both pasted paths, so a paste is a single step however many paths it
  // brings.
  Frame().Action(ID_EDIT_UNDO)->trigger();
  QCOMPARE(StylesOf(Doc().m_paths), copied);
  Frame().Action(ID_EDIT_REDO)->trigger();
  QCOMPARE(StylesOf(Doc().m_paths), copied + copied);
}

void TestEditCommands::pasteOffsetsEachRepeatAndCutRemoves() {
  LayOutTwoPaths();
  Doc().m_paths[0].m_selected.clear();  // the current path, the second, is what is copied
  Frame().Action(ID_EDIT_COPY)->trigger();
  QVERIFY(States().paste);
  const std::vector<CPoint> original = Doc().m_paths[1].m_points;
  Frame().Action(ID_EDIT_PASTE)->trigger();
  Frame().Action(ID_EDIT_PASTE)->trigger();
  QCOMPARE(Doc().PathCount(), 4);
  // Pasting the same contents again moves on by 10 each time: the first paste lies at +10 and the
  // second at +20, so copies do not hide one another.
  QCOMPARE(Doc().m_paths[2].m_points.front(), (original.front() + CPoint{10, 10}));
  QCOMPARE(Doc().m_paths[3].m_points.front(), (original.front() + CPoint{20, 20}));
  QCOMPARE(Doc().m_currentPath, 3);
  // Only the newest paste is selected, by its two anchors 0 and 3; points 1 and 2 are control
  // points. The earlier paste has lost its selection, as the next check shows.
  QCOMPARE(Doc().m_paths[3].m_selected, (std::vector<std::int32_t>{0, 3}));
  QVERIFY(Doc().m_paths[2].m_selected.empty());

  // Cut takes the last paste; the clipboard's new contents start from the copy again.
  Frame().Action(ID_EDIT_CUT)->trigger();
  QCOMPARE(Doc().PathCount(), 3);
  Frame().Action(ID_EDIT_PASTE)->trigger();
  // One step from the cut path: 20 + 10 = 30. Had the count gone on from the two earlier pastes,
  // it would be 20 + 30 = 50.
  QCOMPARE(Doc().m_paths[3].m_points.front(), (original.front() + CPoint{30, 30}));
  // The first undo removes the paste at +30 and the second brings back the path that was cut, at
  // its old index and position.
  Frame().Action(ID_EDIT_UNDO)->trigger();
  Frame().Action(ID_EDIT_UNDO)->trigger();
  QCOMPARE(Doc().PathCount(), 4);
  QCOMPARE(Doc().m_paths[3].m_points.front(), (original.front() + CPoint{20, 20}));
}

void TestEditCommands::pasteTakesDrawingText() {
  QGuiApplication::clipboard()->setText("nimlo-drawing 1\npaths 1\npath 4\n0 0\n1 1\n2 2\n3 3\nend\n");
  QVERIFY(States().paste);
  Frame().Action(ID_EDIT_PASTE)->trigger();
  QCOMPARE(Doc().PathCount(), 1);
  // The last point 3, 3 moves by 10: pasted text is offset like a copy made here.
  QCOMPARE(Doc().m_paths[0].m_points.back(), (CPoint{13, 13}));
}

// SVG from another program, as its own type or as the text of a whole
// document, pastes as paths with their colours, as one step; what paths
// cannot hold is counted in the status bar.
void TestEditCommands::pasteTakesSvgWithItsStyles_data() {
  QTest::addColumn<MakeData>("make");
  const QByteArray svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 100 100\">"
      "<rect x=\"10\" y=\"20\" width=\"30\" height=\"40\" style=\"fill:#ff0000;stroke:blue;stroke-width:2\"/>"
      "<text x=\"0\" y=\"0\">left out</text><image width=\"5\" height=\"5\"/></svg>";
  // The data also holds an image, as other programs often provide both; the SVG has to be
  // preferred. The bytes are captured by value because the function runs after this one has
  // returned.
  QTest::newRow("image/svg+xml") << MakeData([svg] {
    auto* data = new QMimeData;
    data->setData("image/svg+xml", svg);
    data->setImageData(QImage(4, 4, QImage::Format_ARGB32));
    return data;
  });
  // The same drawing as plain text with an XML declaration in front, which must still be
  // recognised as SVG.
  QTest::newRow("text of an SVG document") << MakeData([svg] { return Text("<?xml version=\"1.0\"?>\n" + svg); });
}

void TestEditCommands::pasteTakesSvgWithItsStyles() {
  QFETCH(MakeData, make);
  QGuiApplication::clipboard()->setMimeData(make());
  QVERIFY(States().paste);
  Frame().Action(ID_EDIT_PASTE)->trigger();
  QCOMPARE(Doc().PathCount(), 1);
  const CBezierPath& path = Doc().m_paths[0];
  // Each paste lands further from where the shape was, as for a copy of ours.
  const CPoint offset{CClipboardCommands::kPasteOffset, CClipboardCommands::kPasteOffset};
  // The path starts at the rectangle's corner 10, 20, moved by one paste step.
  QCOMPARE(path.m_points.front(), (CPoint{10, 20} + offset));
  // Three cubic segments share their end points: 3 * 3 + 1 = 10. The fourth side is not stored but
  // follows from the closed flag.
  QCOMPARE(path.m_points.size(), std::size_t{10});
  QVERIFY(path.m_style.closed);
  QCOMPARE(path.m_style.fill, std::optional<Rgba>(Rgba{255, 0, 0, 255}));
  QCOMPARE(path.m_style.stroke, (Rgba{0, 0, 255, 255}));
  // Widths are kept in thousandths, so the SVG's 2 becomes 2000.
  QCOMPARE(path.m_style.widthMilli, 2000);
  // The text and the image element cannot become paths, so two are reported as left out.
  QCOMPARE(Frame().statusBar()->currentMessage(), CStringTable::Load(IDS_LEFT_OUT).arg(2));
  Frame().Action(ID_EDIT_UNDO)->trigger();
  QCOMPARE(Doc().PathCount(), 0);
  // Nothing more to undo, so the import was one step.
  QVERIFY(!Doc().CanUndo());
}

// Paste is offered whatever the clipboard holds, so that it can say why it
// takes nothing; only an empty clipboard leaves it greyed.
void TestEditCommands::hostilePasteChangesNothing_data() {
  QTest::addColumn<MakeData>("make");
  QTest::addColumn<bool>("offered");
  QTest::addColumn<unsigned>("message");
  QTest::newRow("plain text") << MakeData([] { return Text("hello"); }) << true << IDS_PASTE_NOT_A_DRAWING;
  // Empty text is still a format on the clipboard, so Paste is offered; the message then says that
  // there is nothing to take.
  QTest::newRow("empty text") << MakeData([] { return Text(""); }) << true << IDS_PASTE_EMPTY;
  QTest::newRow("svg only, NaN in its path") << MakeData([] {
    auto* data = new QMimeData;
    data->setData("image/svg+xml", "<svg xmlns=\"http://www.w3.org/2000/svg\"><path d=\"M 0 0 L NaN 9\"/></svg>");
    return data;
  }) << true << IDS_PASTE_BAD_SVG;
  // The SVG is well formed but has no shape, which counts as empty and not as broken.
  QTest::newRow("svg only, text alone") << MakeData([] {
    auto* data = new QMimeData;
    data->setData("image/svg+xml", "<svg xmlns=\"http://www.w3.org/2000/svg\"><text>hi</text></svg>");
    return data;
  }) << true << IDS_PASTE_EMPTY;
  QTest::newRow("svg text, entities beyond the limit") << MakeData([] {
    QByteArray laughs = "<!DOCTYPE svg [<!ENTITY a \"lollollollollollollollollollol\">";
    // Each entity refers four times to the one before it. Nine levels, b to j, make &j; stand for
    // 4^9 = 262144 copies of a's text, so the short document has to be refused instead of
    // expanded.
    for (char level = 'b'; level <= 'j'; ++level) {
      laughs += QByteArray("<!ENTITY ") + level + " \"" + QByteArray("&") + char(level - 1) + ";";
      laughs += QByteArray("&") + char(level - 1) + ";&" + char(level - 1) + ";&" + char(level - 1) + ";\">";
    }
    laughs += "]><svg xmlns=\"http://www.w3.org/2000/svg\"><title>&j;</title><path d=\"M0 0 L1 1\"/></svg>";
    return Text(laughs);
  }) << true << IDS_PASTE_BAD_SVG;
  QTest::newRow("image") << MakeData([] {
    auto* data = new QMimeData;
    data->setImageData(QImage(4, 4, QImage::Format_ARGB32));
    return data;
  }) << true << IDS_PASTE_IMAGE;
  // The same contents as text and as our own type: both ways in have to apply the limit on paths.
  QTest::newRow("drawing text over the path limit") << MakeData([] { return Text(TooManyPaths()); }) << true
                                                    << IDS_PASTE_BAD_DRAWING;
  QTest::newRow("our type over the path limit") << MakeData([] { return Ours(TooManyPaths()); }) << true
                                                << IDS_PASTE_BAD_DRAWING;
  QTest::newRow("our type, coordinate out of range")
      << MakeData([] { return Ours("nimlo-drawing 1\npaths 1\npath 1\n0 1000000001\nend\n"); }) << true
      << IDS_PASTE_BAD_DRAWING;
  // Two paths are announced but the data stops within the first and has no end line. Nothing may
  // be taken from the part that could be read.
  QTest::newRow("our type, cut short") << MakeData([] { return Ours("nimlo-drawing 1\npaths 2\npath 1\n0 0\n"); })
                                       << true << IDS_PASTE_BAD_DRAWING;
  // The length is given because the first byte is zero.
  QTest::newRow("our type, binary") << MakeData([] { return Ours(QByteArray("\0\xff\xfe", 3)); }) << true
                                    << IDS_PASTE_BAD_DRAWING;
  // A valid drawing without paths gives the message for empty contents, not the one for a bad
  // drawing.
  QTest::newRow("our type, no paths") << MakeData([] { return Ours("nimlo-drawing 1\npaths 0\nend\n"); }) << true
                                      << IDS_PASTE_EMPTY;
  QTest::newRow("our type, a bad style line")
      << MakeData([] { return Ours("nimlo-drawing 3\npaths 1\nstyle #ff0000 0.1 none\npath 1\n0 0\nend\n"); })
      << true << IDS_PASTE_BAD_DRAWING;
  // A style line counts as an error under a version 1 header, although the other lines are valid.
  QTest::newRow("our type, a style line in version 1")
      << MakeData([] { return Ours("nimlo-drawing 1\npaths 1\nstyle #ff0000 1 none\npath 1\n0 0\nend\n"); })
      << true << IDS_PASTE_BAD_DRAWING;
  // One byte over the limit for files; the limit applies to the clipboard too.
  QTest::newRow("our type, larger than a file may be")
      << MakeData([] { return Ours(QByteArray(CDrawingFormat::kMaxFileBytes + 1, ' ')); }) << true
      << IDS_PASTE_BAD_DRAWING;
  // Data without any format is the one case where Paste is greyed. The message is still expected
  // because the test runs the command directly.
  QTest::newRow("nothing at all") << MakeData([] { return new QMimeData; }) << false << IDS_PASTE_EMPTY;
}

void TestEditCommands::hostilePasteChangesNothing() {
  QFETCH(MakeData, make);
  QFETCH(bool, offered);
  QFETCH(unsigned, message);
  LayOutTwoPaths();
  const auto before = StateOf(Doc());
  QGuiApplication::clipboard()->setMimeData(make());
  QCOMPARE(States().paste, offered);
  // Calls the command itself and not its action: triggering a disabled action does nothing, and
  // the last row has Paste disabled.
  m_app->ExecuteCommand(ID_EDIT_PASTE);
  COMPARE_STATE(StateOf(Doc()), before);
  QVERIFY(!Doc().CanUndo());
  QVERIFY(!Doc().IsModified());
  const QString shown = Frame().statusBar()->currentMessage();
  const QString expected = CStringTable::Load(message);
  // Some messages have a place for a reason. Only the text before %1 is compared, so the reason
  // may vary; a message without %1 is compared in full as the start of what is shown.
  QVERIFY2(shown.startsWith(expected.section(QLatin1String("%1"), 0, 0)), qPrintable(shown));
}

// Performs one paste as a user would. The two key ways send to the widget that has the focus, so
// the caller must have given it to one first. Failed checks return from this helper only, so the
// test goes on to look for the message.
void TestEditCommands::Paste(PasteWay way) {
  QAction* paste = Frame().Action(ID_EDIT_PASTE);
  switch (way) {
    case PasteWay::Menu: {
      QAction* title = nullptr;
      for (QAction* popup : Frame().menuBar()->actions()) {
        // Finds the menu by its contents and not by its title, so the texts of the menu bar do not
        // matter.
        if (popup->menu() != nullptr && popup->menu()->actions().contains(paste)) title = popup;
      }
      QVERIFY(title != nullptr);
      QTest::mouseClick(Frame().menuBar(), Qt::LeftButton, {}, Frame().menuBar()->actionGeometry(title).center());
      QMenu* edit = title->menu();
      // The menu opens while events are processed; its items can be hit only once it is visible.
      QTRY_VERIFY(edit->isVisible());
      const QPoint item = edit->actionGeometry(paste).center();
      QTest::mouseMove(edit, item);
      // The click below must land on the Paste item, so wait until hovering has made it the active
      // one.
      QTRY_COMPARE(edit->activeAction(), paste);
      QTest::mouseClick(edit, Qt::LeftButton, {}, item);
      QTRY_VERIFY(!edit->isVisible());
      break;
    }
    case PasteWay::Toolbar: {
      QWidget* button = Frame().MainToolBar()->widgetForAction(paste);
      const QPoint centre = button->rect().center();
      // Hovering first matters, because a button's prompt uses the same status bar as the message
      // under test.
      QTest::mouseMove(button, centre);
      QTest::mouseClick(button, Qt::LeftButton, {}, centre);
      break;
    }
    case PasteWay::CtrlV:
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
      break;
    case PasteWay::ShiftInsert:
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
      break;
  }
}

// Text that is no drawing, an image, or a drawing that breaks the rules:
// the paste is offered in menu, toolbar and keys alike, takes nothing, and
// the status bar says why, still after the pointer has gone elsewhere.
void TestEditCommands::pasteOfNoDrawingSaysWhyHoweverAsked_data() {
  QTest::addColumn<MakeData>("make");
  QTest::addColumn<PasteWay>("way");
  QTest::addColumn<QString>("message");
  const QString notADrawing = CStringTable::Load(IDS_PASTE_NOT_A_DRAWING);
  // Builds the full text expected for a refused drawing: the reason for the error, with its line
  // and value, set into the message.
  const auto bad = [](FileError error, qint64 line, qint64 value) {
    const QString reason = CDocumentFiles::Reason(FileResult::Failure(error, line, value));
    return CStringTable::Load(IDS_PASTE_BAD_DRAWING).arg(reason);
  };
  // The rows that expect a bad drawing name its line: 6 for the opacity, which follows the flag
  // line, 4 for the layer name, and 2 for the number of paths, where the value is the number
  // announced.
  const struct {
    const char* name;
    MakeData make;
    QString message;
  } contents[] = {
      {"a coordinate pair", [] { return Text("120 80"); }, notADrawing},
      {"a huge count", [] { return Text("99999999999999999999999"); }, notADrawing},
      {"SVG text without shapes", [] { return Text("<svg xmlns=\"http://www.w3.org/2000/svg\"><text>x</text></svg>"); },
       CStringTable::Load(IDS_PASTE_EMPTY)},
      {"a shell line", [] { return Text("rm -rf ~/drawings && echo done"); }, notADrawing},
      {"an image",
       [] {
         auto* data = new QMimeData;
         data->setImageData(QImage(4, 4, QImage::Format_ARGB32));
         return data;
       },
       CStringTable::Load(IDS_PASTE_IMAGE)},
      {"a saved file's text", [] { return Text(SavedFile("背景")); }, CStringTable::Load(IDS_PASTE_ANIMATION)},
      {"a saved file's text of version 3", [] { return Text(SavedFile3("visible 0\n")); },
       CStringTable::Load(IDS_PASTE_ANIMATION)},
      {"a saved file's text of version 3, opacity 101", [] { return Text(SavedFile3("opacity 101\n")); },
       bad(FileError::Malformed, 6, 0)},
      {"a saved file's text, U+0085 in a layer name", [] { return Text(SavedFile("a\xc2\x85" "b")); },
       bad(FileError::Malformed, 4, 0)},
      {"drawing text over the path limit", [] { return Text(TooManyPaths()); },
       bad(FileError::TooManyPaths, 2, CDrawingFormat::kMaxPaths + 1)},
  };
  const struct {
    const char* name;
    PasteWay way;
  } ways[] = {{"menu", PasteWay::Menu},
              {"toolbar", PasteWay::Toolbar},
              {"Ctrl+V", PasteWay::CtrlV},
              {"Shift+Insert", PasteWay::ShiftInsert}};
  // Pairs each of the ten contents with each of the four ways to paste, which gives 40 rows.
  for (const auto& content : contents) {
    for (const auto& way : ways) {
      QTest::addRow("%s, %s", content.name, way.name) << content.make << way.way << content.message;
    }
  }
}

void TestEditCommands::pasteOfNoDrawingSaysWhyHoweverAsked() {
  QFETCH(MakeData, make);
  QFETCH(PasteWay, way);
  QFETCH(QString, message);
  Frame().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&Frame()));
  LayOutTwoPaths();
  ClickCanvas({200, 150});  // the keys go to the canvas, as the user's would
  QCOMPARE(QApplication::focusWidget(), Frame().Panes()[1].widget);
  // Taken after the click, because clicking on empty canvas with the select tool clears the
  // selection and would otherwise show up as a change.
  const auto before = StateOf(Doc());
  QGuiApplication::clipboard()->setMimeData(make());
  // The idle update offers the paste, as it does for the user.
  QTRY_VERIFY(Frame().Action(ID_EDIT_PASTE)->isEnabled());
  // Read without a refresh, so the idle update alone must have reached the button as well.
  QVERIFY(ButtonStates().paste);

  Paste(way);
  // The whole message is compared, including the line and value of a bad drawing.
  QTRY_COMPARE(Frame().statusBar()->currentMessage(), message);
  COMPARE_STATE(StateOf(Doc()), before);
  QVERIFY(!Doc().CanUndo());
  // Leaving the menu or the button clears its prompt, not the message.
  QTest::mouseMove(Canvas(), {300, 200});
  // Delivers the events of the pointer's move, so that a prompt cleared by leaving has already
  // been cleared when the message is read again.
  QCoreApplication::processEvents();
  QCOMPARE(Frame().statusBar()->currentMessage(), message);

  // The next command takes the message away; here a paste that takes paths.
  QGuiApplication::clipboard()->setText("nimlo-drawing 1\npaths 1\npath 1\n5 5\nend\n");
  Paste(way);
  // Two paths were laid out and the text holds one, so the paste the user asked for in the same
  // way now works.
  QTRY_COMPARE(Doc().PathCount(), 3);
  QTest::mouseMove(Canvas(), {300, 200});
  // With the message gone and the pointer off the button, the status bar must end up empty.
  QTRY_COMPARE(Frame().statusBar()->currentMessage(), QString());
}

// Paths that cannot be written as a drawing are not put on the clipboard,
// nor cut; the status bar says why.
void TestEditCommands::copyOrCutThatCannotBeWrittenSaysWhy_data() {
  QTest::addColumn<CommandId>("command");
  QTest::newRow("copy") << ID_EDIT_COPY;
  QTest::newRow("cut") << ID_EDIT_CUT;
}

void TestEditCommands::copyOrCutThatCannotBeWrittenSaysWhy() {
  QFETCH(CommandId, command);
  // One path more than a drawing may hold, every one of them selected.
  std::vector<CBezierPath> paths(static_cast<std::size_t>(CDrawingFormat::kMaxPaths + 1), CBezierPath(CPoint{5, 5}));
  // Each path is a single point, so index 0 is its only anchor.
  for (CBezierPath& path : paths) path.m_selected = {0};
  Doc().m_paths = std::move(paths);
  Doc().m_currentPath = 0;
  // Something recognisable, to show that a failed copy leaves the old contents and does not clear
  // them first.
  QGuiApplication::clipboard()->setText("kept");
  const std::size_t pathCount = Doc().m_paths.size();
  Frame().UpdateCommandUI();
  // The command is offered even so; the limit shows only when the paths are written.
  QVERIFY(Frame().Action(command)->isEnabled());

  Frame().Action(command)->trigger();
  // Cut may remove paths only after they have been written. Otherwise a failure would lose them
  // from both the drawing and the clipboard.
  QCOMPARE(Doc().m_paths.size(), pathCount);
  QVERIFY(!Doc().CanUndo());
  QCOMPARE(QGuiApplication::clipboard()->text(), QString("kept"));
  // The line is 0 because the error comes from writing and not from a line of a text that was
  // read.
  const QString reason =
      CDocumentFiles::Reason(FileResult::Failure(FileError::TooManyPaths, 0, CDrawingFormat::kMaxPaths + 1));
  QCOMPARE(Frame().statusBar()->currentMessage(), CStringTable::Load(IDS_COPY_FAILED).arg(reason));
}

void TestEditCommands::saveQuestionOnlyWhenDrawingDiffers() {
  // The prompts are faked; this is the path given when Save asks where to write.
  m_prompts->savePath = m_dir->filePath("drawing.nmlf");
  Frame().Action(ID_TOOL_PEN)->trigger();
  ClickCanvas({40, 60});
  ClickCanvas({140, 60});
  Frame().Action(ID_FILE_SAVE)->trigger();
  QVERIFY(!Doc().IsModified());
  Frame().Action(ID_EDIT_UNDO)->trigger();
  // Undoing past the save makes the drawing differ from the file. Redoing returns to the saved
  // state, so it counts as unmodified again although two commands have run since.
  QVERIFY(Doc().IsModified());
  Frame().Action(ID_EDIT_REDO)->trigger();
  QVERIFY(!Doc().IsModified());
  Frame().Action(ID_FILE_NEW)->trigger();
  // New on an unmodified drawing must not ask. It also drops the history, so Undo cannot reach
  // back into the previous drawing.
  QVERIFY(m_prompts->asked.isEmpty());
  QVERIFY(!Doc().CanUndo());

  ClickCanvas({60, 70});  // the select tool after New: no edit
  QVERIFY(!Doc().IsModified());
  Frame().Action(ID_TOOL_PEN)->trigger();
  ClickCanvas({40, 100});
  ClickCanvas({90, 100});
  // The next question is answered with Cancel.
  m_prompts->answers = {SaveAnswer::Cancel};
  Frame().Action(ID_FILE_NEW)->trigger();
  // Nothing had been asked before, so this is the one question for the two clicks made since New.
  QCOMPARE(m_prompts->asked.size(), 1);
}

// A click gives the canvas the keyboard, so Delete reaches it there; the
// same key elsewhere deletes nothing.
void TestEditCommands::deleteKeyOnTheClickedCanvas() {
  Frame().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&Frame()));
  LayOutTwoPaths();
  // Pane 0 has the focus here, so Delete must not reach the drawing even though an anchor is
  // selected in it.
  Frame().Panes()[0].widget->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
  QCOMPARE(Doc().PathCount(), 2);
  ClickCanvas({200, 150});  // the select tool, on empty canvas: clears the selection
  QCOMPARE(QApplication::focusWidget(), Frame().Panes()[1].widget);
  // With no anchor selected a whole path goes, from 2 to 1, and unlike the paths laid out above
  // this is a step that can be undone.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
  QCOMPARE(Doc().PathCount(), 1);
  QVERIFY(Doc().CanUndo());
}

// Widgets, menus and the clipboard need a full application object with a display connection, so
// the guiless main would not do.
QTEST_MAIN(TestEditCommands)
#include "TestEditCommands.moc"
