// The timeline and the canvas of a started application over the document's
// layers and frames: a new document's timeline as it always was, clicks that
// pick the frame the canvas shows, undo that brings the timeline back to the
// cell it acts on, and the status bar's word on a locked layer.
#include <QAbstractScrollArea>
#include <QDialogButtonBox>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "../model/AnimationFixtures.h"
#include "AppTestCase.h"
#include "FakePrompts.h"
#include "app/CLayerNameDialog.h"
#include "app/CMainFrame.h"
#include "app/CNimloStudioApp.h"
#include "app/CStringTable.h"
#include "model/CNimloStudioDoc.h"
#include "timeline/CTimeLineView.h"

namespace {

// The rows of kAnimation as fixtures::Describe writes them ('?' a keyframe
// with a drawing of its own).
const QStringList kRows{"上:0:?---------?-", "中:0:?", "下:0:0-----------"};

// Three layers: "上" with keyframes at 0 and 10 (a path each) over 12
// frames, "中" with one path at frame 0, "下" an empty keyframe over 12 frames.
const QByteArray kAnimation =
    "nimlo-drawing 2\nrate 24\nlayers 3\n"
    "layer 上\nflag 0\nframes 12\nkeys 2\n"
    "key 0\npaths 1\npath 4\n20 20\n40 20\n60 20\n80 20\n"
    "key 10\npaths 1\npath 4\n20 120\n40 120\n60 120\n80 120\n"
    "layer 中\nflag 0\nframes 1\nkeys 1\nkey 0\npaths 1\npath 4\n20 60\n40 60\n60 60\n80 60\n"
    "layer 下\nflag 0\nframes 12\nkeys 1\nkey 0\npaths 0\nend\n";

// The argument order is frame, then layer, which matches CPoint's x and y in m_currentCell but is
// the reverse of EditCell's {layer, frame}. The geometry is read anew on each call, so the point
// fits the control as it stands at that moment; a point kept across a change of the control may
// not.
QPoint CellCentre(const CTimeLineCtrl& ctrl, std::int32_t frame, std::int32_t layer) {
  const CTimeLineGeometry geometry = ctrl.Geometry();
  return {geometry.FrameLeft(frame) + CTimeLineGeometry::kFrameWidth / 2,
          geometry.RowTop(layer) + CTimeLineGeometry::kRowHeight / 2};
}

// The label column runs from the left edge to the flag box, so half of kFlagBoxLeft lies in the
// middle of the name. A press here picks the row and leaves the frame alone, unlike one at
// CellCentre.
QPoint NameCentre(const CTimeLineCtrl& ctrl, std::int32_t layer) {
  return {CTimeLineGeometry::kFlagBoxLeft / 2, ctrl.Geometry().RowTop(layer) + CTimeLineGeometry::kRowHeight / 2};
}

// A press here flips the layer's flag, which is a step of the history, and also picks the layer's
// row. Tests that need a certain cell therefore click the flag box first and the cell afterwards.
QPoint FlagBoxCentre(const CTimeLineCtrl& ctrl, std::int32_t layer) {
  return {CTimeLineGeometry::kFlagBoxLeft + CTimeLineGeometry::kFlagBoxSize / 2,
          ctrl.Geometry().RowTop(layer) + CTimeLineGeometry::kFlagBoxTop + CTimeLineGeometry::kFlagBoxSize / 2};
}

// The control's client picture at a given size, as RenderClientArea paints it.
QImage Render(const CTimeLineCtrl& ctrl, QSize size) {
  // A new QImage holds undefined pixels, so it is filled before painting; otherwise two pictures
  // could differ wherever DrawTimeLine paints nothing.
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  // A painter on an image does not start with the widget's font, so it is set by hand to make the
  // text come out as the control would draw it.
  painter.setFont(ctrl.font());
  ctrl.DrawTimeLine(painter, size);
  return image;
}

}  // namespace

// Drives a started application through mouse clicks, menu actions and keys, then compares three
// things that must agree: the document's edit cell, the timeline's current cell and playhead, and
// the pixels of the canvas. Each test starts from a new document, and most replace it with
// kAnimation through OpenAnimation. CPoint and QPoint cells are written {frame, layer}, while
// EditCell is {layer, frame}; mixing them up is the easiest mistake to make here.
class TestAnimationPanes : public AppTestCase {
  Q_OBJECT

 private slots:
  // QtTest calls init and cleanup around every test function and every data row, so no row sees
  // the document, the tool or the history left by another.
  void init() { QVERIFY(StartApp()); }
  void cleanup() { StopApp(); }

  // The reference is a CTimeLineView that no document was ever attached to. The application's
  // timeline must match it in its fields and in its picture, so filling the timeline from a new
  // document may not change anything a user sees.
  void newDocumentTimeLineLooksAsItAlwaysDid() {
    CTimeLineCtrl& ctrl = TimeLine();
    CTimeLineView bare;
    QCOMPARE(ctrl.m_layers, bare.m_timeLineCtrl.m_layers);
    QCOMPARE(ctrl.m_currentCell, bare.m_timeLineCtrl.m_currentCell);
    QCOMPARE(ctrl.m_playheadFrame, bare.m_timeLineCtrl.m_playheadFrame);
    QCOMPARE(ctrl.m_frameCount, bare.m_timeLineCtrl.m_frameCount);
    // Both controls are painted at the size of the application's viewport, because the bare view
    // was never laid out in a window and its own size could differ.
    const QSize size = ctrl.viewport()->size();
    QCOMPARE(Render(ctrl, size), Render(bare.m_timeLineCtrl, size));
  }

  // Picks two cells and checks each time that the document edits the clicked cell and that the
  // canvas shows that frame. The drawings of kAnimation lie at different heights, y 20 and 120 on
  // the top layer and y 60 on the middle one, so one pixel per height tells which drawing is
  // visible.
  void clicksPickTheFrameTheCanvasShows() {
    OpenAnimation();
    CTimeLineCtrl& ctrl = TimeLine();
    QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, CellCentre(ctrl, 10, 0));
    QCOMPARE(Doc().EditLayer(), 0);
    QCOMPARE(Doc().EditFrame(), 10);
    // The keyframe at 10 starts its path at (20, 120) and the one at 0 at (20, 20), so the first
    // point alone proves which drawing is being edited.
    QCOMPARE(Doc().m_paths.front().m_points.front(), (CPoint{20, 120}));
    const QImage frameTen = Canvas().grab().toImage();
    // x 50 lies inside each path, which runs straight from x 20 to x 80. Black at y 120 with white
    // at y 20 means the drawing of frame 10 has replaced that of frame 0 instead of being added to
    // it.
    QCOMPARE(frameTen.pixel(50, 120), QColor(Qt::black).rgb());
    QCOMPARE(frameTen.pixel(50, 20), QColor(Qt::white).rgb());
    // Frame 0: the top layer's first drawing and the middle layer's.
    QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, CellCentre(ctrl, 0, 2));
    // Layer 2 has an empty keyframe, so the black pixels checked below come from the other two
    // layers: the canvas shows every layer at the frame, not just the edited one.
    QCOMPARE(Doc().EditLayer(), 2);
    QCOMPARE(Doc().EditFrame(), 0);
    const QImage frameZero = Canvas().grab().toImage();
    QCOMPARE(frameZero.pixel(50, 20), QColor(Qt::black).rgb());
    QCOMPARE(frameZero.pixel(50, 60), QColor(Qt::black).rgb());
    QCOMPARE(frameZero.pixel(50, 120), QColor(Qt::white).rgb());
  }

  // Frame 11 has no keyframe of its own and is held by the one at 10, so the pen stroke goes into
  // the drawing of frame 10. Undo must therefore bring the timeline to {10, 0}, the cell of the
  // changed drawing, and not to the frame 11 that was clicked.
  void undoBringsTheTimeLineToTheCellItActsOn() {
    OpenAnimation();
    CTimeLineCtrl& ctrl = TimeLine();
    QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, CellCentre(ctrl, 11, 0));
    Run(ID_TOOL_PEN);
    QTest::mouseClick(Canvas().viewport(), Qt::LeftButton, {}, QPoint(150, 150));
    // Moves to another layer and frame before the undo; without this the timeline would already
    // stand on the right layer and the test would prove little.
    QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, CellCentre(ctrl, 3, 1));
    QCOMPARE(Doc().EditLayer(), 1);
    Run(ID_EDIT_UNDO);
    QCOMPARE(ctrl.m_currentCell, (CPoint{10, 0}));
    QCOMPARE(ctrl.m_playheadFrame, 10);
    QCOMPARE(Doc().EditLayer(), 0);
    QCOMPARE(Doc().EditFrame(), 10);
  }

  // A cell clicked past the bottom layer's end (and past every frame) stays
  // the edited cell whatever command runs before the pen: the pen then makes
  // a keyframe there whose drawing shows alone. Undo and redo act on a step
  // of no cell (a layer's flag).
  void commandsLeaveTheClickedCell_data() {
    // One row for each command that has to leave the clicked cell alone. A new command that does
    // not act on a cell of the timeline can be covered by adding a row, as the test body treats
    // only undo and redo specially.
    QTest::addColumn<CommandId>("command");
    QTest::newRow("select") << ID_TOOL_SELECT;
    QTest::newRow("direct select") << ID_TOOL_DIRECT_SELECT;
    QTest::newRow("range select") << ID_TOOL_RANGE_SELECT;
    QTest::newRow("pen") << ID_TOOL_PEN;
    QTest::newRow("add anchor") << ID_TOOL_ADD_ANCHOR;
    QTest::newRow("delete anchor") << ID_TOOL_DELETE_ANCHOR;
    QTest::newRow("play one frame") << ID_CONTROL_PLAY;
    QTest::newRow("zoom in") << ID_VIEW_ZOOM_IN;
    QTest::newRow("zoom out") << ID_VIEW_ZOOM_OUT;
    QTest::newRow("zoom 100") << ID_VIEW_ZOOM_100;
    QTest::newRow("zoom to fit") << ID_VIEW_ZOOM_FIT;
    QTest::newRow("onion skin") << ID_VIEW_ONION_SKIN;
    QTest::newRow("undo") << ID_EDIT_UNDO;
    QTest::newRow("redo") << ID_EDIT_REDO;
  }

  // Puts a path on layer 4 at frame 0, clicks the empty cell at frame 10, runs the command and
  // then draws. If the command had moved the edit cell back to an existing frame, the last strokes
  // would land in the first drawing and the point counts at the end would show it.
  void commandsLeaveTheClickedCell() {
    QFETCH(CommandId, command);
    CTimeLineCtrl& ctrl = TimeLine();
    Run(ID_TOOL_PEN);
    QTest::mouseClick(Canvas().viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    // Two pen clicks make one path of 4 points: an anchor, two handles and an anchor. Each further
    // anchor adds 3 points, which gives the 7 points expected for three clicks later on.
    QTest::mouseClick(Canvas().viewport(), Qt::LeftButton, {}, QPoint(150, 100));
    // Undo and redo need a step to act on that belongs to no cell. Flipping the flag of layer 0
    // supplies it, and for redo it is undone at once so that a step is waiting. Without it, undo
    // would take back the pen's path and rightly move the cell.
    if (command == ID_EDIT_UNDO || command == ID_EDIT_REDO) {
      QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, FlagBoxCentre(ctrl, 0));
      if (command == ID_EDIT_REDO) Run(ID_EDIT_UNDO);
    }
    // This click comes last in the preparation, since the flag box click above has picked layer
    // 0's row.
    QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, CellCentre(ctrl, 10, 4));
    QCOMPARE(Doc().GetEditCell(), (EditCell{4, 10}));
    Run(command);
    QCOMPARE(Doc().GetEditCell(), (EditCell{4, 10}));
    QCOMPARE(ctrl.m_currentCell, (CPoint{10, 4}));

    // The command under test may have chosen another tool, so the pen is chosen again before
    // drawing.
    Run(ID_TOOL_PEN);
    for (const int x : {100, 150, 200}) QTest::mouseClick(Canvas().viewport(), Qt::LeftButton, {}, QPoint(x, 200));
    QCOMPARE(Doc().GetEditCell(), (EditCell{4, 10}));
    QCOMPARE(Doc().KindAt(4, 10), FrameKind::SolidKey);
    QCOMPARE(ctrl.m_playheadFrame, 10);
    // One path of 7 points means that the new keyframe's drawing shows alone: the older path is
    // neither copied into it nor shown beneath it.
    const std::vector<CBezierPath> shown = Doc().PictureShown();
    QCOMPARE(shown.size(), std::size_t{1});
    QCOMPARE(shown.front().m_points.size(), std::size_t{7});
    // The drawing at frame 0 must still be the single path of 4 points. This would fail if the pen
    // had carried on the earlier path after the change of frame.
    const CLayer::Drawing* first = Doc().GetAnimation().DrawingAt(4, 0);
    QVERIFY(first != nullptr);
    QCOMPARE(first->size(), std::size_t{1});
    QCOMPARE(first->front().m_points.size(), std::size_t{4});
  }

  // A new or opened document starts at its first frame and the bottom
  // layer, whatever cell was clicked in the one before.
  void newAndOpenStartAtTheFirstFrame_data() {
    QTest::addColumn<bool>("open");
    QTest::newRow("new") << false;
    QTest::newRow("open") << true;
  }

  // The cell is first moved to layer 0, frame 10, which differs from the start position in both
  // parts, so a document change that forgot to reset either one is noticed.
  void newAndOpenStartAtTheFirstFrame() {
    QFETCH(bool, open);
    OpenAnimation();
    CTimeLineCtrl& ctrl = TimeLine();
    QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, CellCentre(ctrl, 10, 0));
    QCOMPARE(Doc().GetEditCell(), (EditCell{0, 10}));
    if (open) {
      // The second file has the same content as the first, so the old cell would still exist in it
      // and only a real reset can give the expected position.
      OpenAnimation("another.nmlf");
    } else {
      Run(ID_FILE_NEW);
    }
    // The bottom layer is worked out from the document because a new one and the opened one need
    // not have the same number of layers; for kAnimation it is 3 - 1 = 2.
    const std::int32_t bottom = Doc().TimeLine().GetLayerCount() - 1;
    QCOMPARE(Doc().GetEditCell(), (EditCell{bottom, 0}));
    // The timeline has no current cell at the start, written {-1, -1}, although the document
    // already has an edit cell. The two agree only once a cell has been picked.
    QCOMPARE(ctrl.m_currentCell, (CPoint{-1, -1}));
    QCOMPARE(ctrl.m_playheadFrame, 0);
  }

  // The menu is found by the play action it contains and not by its title. The first six entries
  // may stand in any order as long as they are the playback commands, while everything from the
  // seventh on is compared exactly, texts, shortcuts and order included.
  void controlMenuOffersTimeLineEditsBehindASeparator() {
    QMenu* control = nullptr;
    for (QAction* popup : Frame().menuBar()->actions()) {
      if (popup->menu() != nullptr && popup->menu()->actions().contains(Frame().Action(ID_CONTROL_PLAY))) {
        control = popup->menu();
      }
    }
    QVERIFY(control != nullptr);
    QStringList texts;
    // Separators have no text worth comparing, so they are written as "-", which makes their
    // places part of the expected list.
    for (const QAction* action : control->actions()) texts << (action->isSeparator() ? "-" : action->text());
    const QStringList playback = texts.mid(0, 6);
    for (const CommandId id : {ID_CONTROL_PLAY, ID_CONTROL_STOP, ID_CONTROL_FIRST, ID_CONTROL_PREV_FRAME,
                               ID_CONTROL_NEXT_FRAME, ID_CONTROL_LAST}) {
      QVERIFY(playback.contains(Frame().Action(id)->text()));
    }
    const QStringList expected{"-",
                               "フレームの挿入\tF5(&I)",
                               "キーフレームの挿入\tF8(&K)",
                               "空白キーフレームの挿入\tF7(&E)",
                               "フレームの削除\tShift+F5(&R)",
                               "キーフレームのクリア\tShift+F8(&C)",
                               "トゥイーンを作成(&T)",
                               "トゥイーンを削除(&J)",
                               "-",
                               "レイヤーの追加\tCtrl+Shift+N(&A)",
                               "レイヤーの削除(&D)",
                               "レイヤー名の変更...\tF2(&M)",
                               "レイヤーを上へ\tCtrl+Shift+Up(&U)",
                               "レイヤーを下へ\tCtrl+Shift+Down(&W)"};
    QCOMPARE(texts.mid(6), expected);
    // Every mnemonic of the menu is its own.
    QSet<QChar> mnemonics;
    for (const QString& text : texts) {
      // The mnemonic is the letter after "(&" at the end of the text. In "フレームの削除\tShift+F5(&R)"
      // amp is the position of the bracket, so amp + 2 is the R. Separators have no such mark and
      // are skipped.
      const qsizetype amp = text.lastIndexOf("(&");
      if (amp < 0) continue;
      QVERIFY2(!mnemonics.contains(text.at(amp + 2)), qPrintable(text));
      mnemonics.insert(text.at(amp + 2));
    }
  }

  // Each row gives a key, the cell clicked before it, the rows of the document after it and the
  // cell that must then be current. canvasActive makes the canvas the active pane in some rows, so
  // that the shortcuts are shown to work from there as well as from the timeline.
  void keysRunTimeLineEditsAsStepsOfTheHistory_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QPoint>("cell");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QPoint>("cellAfter");
    QTest::addColumn<bool>("canvasActive");
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QStringList inserted = kRows;
    // Layer 下 starts with 12 frames, a keyframe and 11 held ones. Inserting at frame 5 gives 13
    // and removing there gives 11, while the other layers keep their length.
    inserted[2] = "下:0:0------------";
    QTest::newRow("F5 inserts a frame") << int(Qt::Key_F5) << none << QPoint(5, 2) << inserted << QPoint(5, 2) << false;
    QStringList removed = kRows;
    removed[2] = "下:0:0----------";
    QTest::newRow("Shift+F5 removes a frame")
        << int(Qt::Key_F5) << shift << QPoint(5, 2) << removed << QPoint(5, 2) << false;
    QStringList empty = kRows;
    // The new keyframe stands at index 5 and the length stays 12: it takes over a held frame and
    // does not push the later ones back.
    empty[2] = "下:0:0----0------";
    QTest::newRow("F7 inserts an empty keyframe")
        << int(Qt::Key_F7) << none << QPoint(5, 2) << empty << QPoint(5, 2) << true;
    // The playhead stops at the last frame; the edit acts on the cell picked.
    QStringList beyond = kRows;
    // Frame 15 lies past the 12 frames of the layer, so the layer grows to 16 frames: the first
    // keyframe holds through frame 14 and the new one ends the row.
    beyond[2] = "下:0:0--------------0";
    QTest::newRow("F7 past every layer's end")
        << int(Qt::Key_F7) << none << QPoint(15, 2) << beyond << QPoint(15, 2) << false;
    QStringList copied = kRows;
    // The '?' at frame 5 says that the new keyframe has a drawing, unlike the empty one F7 makes.
    // The keyframe at 10 stays where it was.
    copied[0] = "上:0:?----?----?-";
    QTest::newRow("F8 inserts a keyframe") << int(Qt::Key_F8) << none << QPoint(5, 0) << copied << QPoint(5, 0) << false;
    QStringList pastEnd = kRows;
    pastEnd[1] = "中:0:?--?";
    QTest::newRow("F8 past the layer's end") << int(Qt::Key_F8) << none << QPoint(3, 1) << pastEnd << QPoint(3, 1)
                                             << true;
    QStringList cleared = kRows;
    // Clearing the keyframe at 10 keeps the layer's 12 frames; frames 10 and 11 are now held by
    // the keyframe at 0.
    cleared[0] = "上:0:?-----------";
    QTest::newRow("Shift+F8 clears a keyframe")
        << int(Qt::Key_F8) << shift << QPoint(10, 0) << cleared << QPoint(10, 0) << false;
    QStringList added = kRows;
    // The layer goes in above the current one and takes its row, so the current cell keeps the
    // coordinates (5, 1) but now names the new layer. When a layer is moved, the cell follows it
    // to its new row instead.
    added.insert(1, "レイヤー1:0:0");
    QTest::newRow("Ctrl+Shift+N adds a layer")
        << int(Qt::Key_N) << ctrlShift << QPoint(5, 1) << added << QPoint(5, 1) << true;
    QTest::newRow("Ctrl+Shift+Up moves the layer up")
        << int(Qt::Key_Up) << ctrlShift << QPoint(5, 1) << QStringList{kRows[1], kRows[0], kRows[2]} << QPoint(5, 0)
        << false;
    QTest::newRow("Ctrl+Shift+Down moves the layer down")
        << int(Qt::Key_Down) << ctrlShift << QPoint(5, 1) << QStringList{kRows[0], kRows[2], kRows[1]}
        << QPoint(5, 2) << true;
  }

  // The edit acts on the timeline's current cell, the timeline and the
  // canvas follow it, and undo brings back the document and the cell.
  void keysRunTimeLineEditsAsStepsOfTheHistory() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QPoint, cell);
    QFETCH(QStringList, expected);
    QFETCH(QPoint, cellAfter);
    QFETCH(bool, canvasActive);
    OpenAnimation();
    CTimeLineCtrl& ctrl = TimeLine();
    QCOMPARE(fixtures::Describe(Doc().GetAnimation()), kRows);
    QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, CellCentre(ctrl, cell.x(), cell.y()));
    if (canvasActive) Frame().SetActivePane(&Canvas());
    // The state of the actions is brought up to date for the clicked cell first, because a
    // disabled action does not answer its shortcut.
    Frame().UpdateCommandUI();
    Frame().activateWindow();
    // Shortcuts reach a window's actions only while that window is active, and activation may
    // arrive later than the request.
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));

    QTest::keyClick(&Frame(), static_cast<Qt::Key>(key), modifiers);
    QCOMPARE(fixtures::Describe(Doc().GetAnimation()), expected);
    QCOMPARE(ctrl.m_currentCell, (CPoint{cellAfter.x(), cellAfter.y()}));
    // The playhead cannot pass the last frame of the document, while the current cell can. After
    // F7 at frame 15 the last frame is 15 as well, so there both agree.
    QCOMPARE(ctrl.m_playheadFrame, std::min(cellAfter.x(), ctrl.GetLastFrame()));
    QCOMPARE(Doc().EditLayer(), cellAfter.y());
    QCOMPARE(Doc().EditFrame(), ctrl.m_playheadFrame);
    // The timeline shows the document's rows.
    for (std::int32_t j = 0; j < ctrl.GetLayerCount(); ++j) {
      // The text before the first colon of a described row is the layer's name, which is enough to
      // show that the timeline took over the new order and number of layers.
      QCOMPARE(ctrl.m_layers[static_cast<std::size_t>(j)].GetName(), expected.at(j).section(':', 0, 0));
    }

    // A single undo must restore all the rows, so each key press may record only one step, even
    // where it both lengthens a layer and adds a keyframe.
    Run(ID_EDIT_UNDO);
    QCOMPARE(fixtures::Describe(Doc().GetAnimation()), kRows);
    QCOMPARE(ctrl.GetLayerCount(), 3);
    QCOMPARE(Doc().EditLayer(), cell.y());
    QCOMPARE(ctrl.m_currentCell.y, cell.y());
    Run(ID_EDIT_REDO);
    QCOMPARE(fixtures::Describe(Doc().GetAnimation()), expected);
    QCOMPARE(Doc().EditLayer(), cellAfter.y());
  }

  // Locks the top layer and checks that edits to its frames are disabled while edits to the layer
  // itself stay possible. Cell (5, 0) is one where the key test inserts a keyframe, so only the
  // lock can be the reason.
  void lockedLayerGreysFrameEditsOnly() {
    OpenAnimation();
    CTimeLineCtrl& ctrl = TimeLine();
    QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, FlagBoxCentre(ctrl, 0));
    QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, CellCentre(ctrl, 5, 0));
    Frame().UpdateCommandUI();
    for (const CommandId id : {ID_TIMELINE_INSERT_FRAME, ID_TIMELINE_INSERT_KEYFRAME,
                               ID_TIMELINE_INSERT_EMPTY_KEYFRAME, ID_TIMELINE_REMOVE_FRAME}) {
      QVERIFY2(!Frame().Action(id)->isEnabled(), qPrintable(Frame().Action(id)->text()));
    }
    for (const CommandId id : {ID_TIMELINE_ADD_LAYER, ID_TIMELINE_DELETE_LAYER, ID_TIMELINE_RENAME_LAYER,
                               ID_TIMELINE_MOVE_LAYER_DOWN}) {
      QVERIFY2(Frame().Action(id)->isEnabled(), qPrintable(Frame().Action(id)->text()));
    }
    // Moving up is disabled because layer 0 is already the top one, not because of the lock;
    // moving down stays enabled on the same locked layer.
    QVERIFY(!Frame().Action(ID_TIMELINE_MOVE_LAYER_UP)->isEnabled());
    Frame().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&Frame()));
    QTest::keyClick(&Frame(), Qt::Key_F7);
    // The flag reads 1 and the frames are unchanged, so the key did not get round the disabled
    // action.
    QCOMPARE(fixtures::Describe(Doc().GetAnimation()), QStringList({"上:1:?---------?-", kRows[1], kRows[2]}));
  }

  // A right click on the grid picks both frame and layer, giving {3, 1}. On a label it picks only
  // the layer and keeps the frame from the click before, giving {7, 1}.
  void rightClickShowsTheMenuOfItsArea_data() {
    QTest::addColumn<bool>("onGrid");
    QTest::addColumn<CPoint>("currentAfter");
    QTest::newRow("frame grid") << true << CPoint{3, 1};
    QTest::newRow("label column") << false << CPoint{7, 1};
  }

  void rightClickShowsTheMenuOfItsArea() {
    QFETCH(bool, onGrid);
    QFETCH(CPoint, currentAfter);
    OpenAnimation();
    CTimeLineCtrl& ctrl = TimeLine();
    QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, CellCentre(ctrl, 7, 2));
    // The menu has to open on the press alone, so the button is released only after the contents
    // have been checked.
    QTest::mousePress(ctrl.viewport(), Qt::RightButton, {}, onGrid ? CellCentre(ctrl, 3, 1) : NameCentre(ctrl, 1));
    QCOMPARE(ctrl.m_currentCell, currentAfter);
    QMenu* menu = Frame().TimeLineMenu();
    QVERIFY(menu != nullptr);
    QTRY_VERIFY(menu->isVisible());
    // A null pointer stands for a separator in both lists, since a separator is an action of the
    // menu's own that cannot be fetched from the frame. The list of shown actions is a copy, so
    // replacing its entries leaves the menu intact.
    QList<QAction*> expected;
    if (onGrid) {
      expected = {Frame().Action(ID_TIMELINE_INSERT_FRAME), Frame().Action(ID_TIMELINE_INSERT_KEYFRAME),
                  Frame().Action(ID_TIMELINE_INSERT_EMPTY_KEYFRAME), Frame().Action(ID_TIMELINE_REMOVE_FRAME),
                  Frame().Action(ID_TIMELINE_CLEAR_KEYFRAME), Frame().Action(ID_TIMELINE_MAKE_TWEEN),
                  Frame().Action(ID_TIMELINE_REMOVE_TWEEN), nullptr};
    }
    expected << Frame().Action(ID_TIMELINE_ADD_LAYER) << Frame().Action(ID_TIMELINE_DELETE_LAYER)
             << Frame().Action(ID_TIMELINE_RENAME_LAYER) << Frame().Action(ID_TIMELINE_MOVE_LAYER_UP)
             << Frame().Action(ID_TIMELINE_MOVE_LAYER_DOWN);
    QList<QAction*> shown = menu->actions();
    for (QAction*& action : shown) {
      if (action->isSeparator()) action = nullptr;
    }
    QCOMPARE(shown, expected);
    QTest::mouseRelease(ctrl.viewport(), Qt::RightButton, {}, onGrid ? CellCentre(ctrl, 3, 1) : NameCentre(ctrl, 1));
    // Choosing an item runs it on the cell the right click picked.
    QAction* up = Frame().Action(ID_TIMELINE_MOVE_LAYER_UP);
    QVERIFY(up->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(up).center());
    QTRY_VERIFY(!menu->isVisible());
    QCOMPARE(fixtures::Describe(Doc().GetAnimation()), QStringList({kRows[1], kRows[0], kRows[2]}));
    // The layer moved from row 1 to row 0 and the current cell went with it, still on its frame.
    QCOMPARE(ctrl.m_currentCell, (CPoint{currentAfter.x, 0}));
  }

  // One point lies near the upper edge in the column of frame 4, the other in the label column at
  // row 3, just below the last of the three layers. The menu may not exist yet or may be hidden;
  // both count as not shown.
  void noMenuOutsideTheGridAndLabels() {
    OpenAnimation();
    CTimeLineCtrl& ctrl = TimeLine();
    const CTimeLineGeometry geometry = ctrl.Geometry();
    QTest::mouseClick(ctrl.viewport(), Qt::RightButton, {}, QPoint(geometry.FrameLeft(4) + 2, 5));
    QTest::mouseClick(ctrl.viewport(), Qt::RightButton, {}, QPoint(40, geometry.RowTop(3) + 5));
    QVERIFY(Frame().TimeLineMenu() == nullptr || !Frame().TimeLineMenu()->isVisible());
  }

  // An answer without a value means that the question was cancelled, and an empty string that the
  // name was deleted; both must leave the layer as 中. The flag box row carries a usable answer on
  // purpose, so the name could change if the question were asked.
  void renameLayer_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QString>("nameAfter");
    QTest::newRow("double click on the name") << "double click" << std::optional<QString>("背景") << true << "背景";
    QTest::newRow("double click, cancelled") << "double click" << std::optional<QString>() << true << "中";
    QTest::newRow("double click, emptied") << "double click" << std::optional<QString>("") << true << "中";
    QTest::newRow("double click on the flag box") << "flag box" << std::optional<QString>("背景") << false << "中";
    QTest::newRow("F2") << "F2" << std::optional<QString>("背景") << true << "背景";
  }

  void renameLayer() {
    QFETCH(QString, how);
    QFETCH(std::optional<QString>, answer);
    QFETCH(bool, asked);
    QFETCH(QString, nameAfter);
    OpenAnimation();
    CTimeLineCtrl& ctrl = TimeLine();
    QStringList askedWith;
    // Replaces the dialog by a function that notes the name offered and returns the row's answer.
    // It refers to locals of this test while the application lives on until cleanup, so nothing
    // may ask for a name after the test returns.
    TimeLinePane().SetLayerNameAsker([&](const QString& name) {
      askedWith << name;
      return answer;
    });
    if (how == "double click") {
      QTest::mouseDClick(ctrl.viewport(), Qt::LeftButton, {}, NameCentre(ctrl, 1));
    } else if (how == "flag box") {
      QTest::mouseDClick(ctrl.viewport(), Qt::LeftButton, {}, FlagBoxCentre(ctrl, 1));
    } else {
      QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, CellCentre(ctrl, 4, 1));
      Frame().UpdateCommandUI();
      Frame().activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&Frame()));
      QTest::keyClick(&Frame(), Qt::Key_F2);
    }
    // The presses did what a press does first.
    QCOMPARE(ctrl.m_currentCell.y, 1);
    // Comparing the whole list checks two things at once: that the question came exactly once or
    // not at all, and that it offered the present name.
    QCOMPARE(askedWith, asked ? QStringList{"中"} : QStringList{});
    QCOMPARE(QString::fromStdString(Doc().GetAnimation().GetLayer(1).GetName()), nameAfter);
    QCOMPARE(ctrl.m_layers[1].GetName(), nameAfter);
    // A refused name leaves no step (the flag box's two flips are steps of their own).
    if (how != "flag box") QCOMPARE(Doc().CanUndo(), nameAfter != "中");
    if (nameAfter == "中") return;
    Run(ID_EDIT_UNDO);
    QCOMPARE(ctrl.m_layers[1].GetName(), QString("中"));
  }

  // accept says whether OK is clicked, and refused whether the dialog must already have disabled
  // OK and changed its label. The rows mark the border of what is refused: U+0085 and U+009F are
  // control characters, while U+00A0 is a space and is kept inside a name.
  void layerNameDialog_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<std::optional<QString>>("expected");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a name") << "背景" << true << std::optional<QString>("背景") << false;
    QTest::newRow("blanks at the ends go") << "  背景 " << true << std::optional<QString>("背景") << false;
    QTest::newRow("cancelled") << "背景" << false << std::optional<QString>() << false;
    // Any text the field takes fits a layer name's bytes of UTF-8.
    QTest::newRow("cut at the longest name") << QString(200, QChar(0x80CC)) << true
                                             << std::optional<QString>(QString(CLayerNameDialog::MaxNameLength(),
                                                                               QChar(0x80CC)))
                                             << false;
    // A paste brings in what no key types; OK cannot take it, and the label says why.
    QTest::newRow("a tab inside") << "背\t景" << true << std::optional<QString>() << true;
    QTest::newRow("U+0085 inside") << "背\u0085景" << true << std::optional<QString>() << true;
    QTest::newRow("U+009F inside") << "背\u009f景" << true << std::optional<QString>() << true;
    QTest::newRow("a line's end, dropped with the blanks") << "背景\n" << true << std::optional<QString>("背景")
                                                           << false;
    QTest::newRow("U+00A0 inside") << "背\u00a0景" << true << std::optional<QString>("背\u00a0景") << false;
  }

  void layerNameDialog() {
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(std::optional<QString>, expected);
    QFETCH(bool, refused);
    // One UTF-16 unit takes at most 3 bytes in UTF-8, and a surrogate pair takes 4 for two units.
    // Three times the character limit is therefore an upper bound for the bytes of a name.
    QVERIFY(static_cast<std::size_t>(CLayerNameDialog::MaxNameLength() * 3) <= CLayer::kMaxNameBytes);
    QString title;
    QString label;
    QString startText;
    QString labelTyped;
    bool okTyped = false;
    // Ask does not return until its dialog closes, so the code that operates the dialog is queued
    // beforehand and runs inside the dialog's own event loop. It copies what it sees into locals,
    // which are compared once Ask has returned.
    QTimer::singleShot(0, this, [&] {
      auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      title = dialog->windowTitle();
      label = dialog->labelText();
      auto* edit = dialog->findChild<QLineEdit*>();
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      QVERIFY(edit != nullptr && buttons != nullptr);
      startText = edit->text();
      // Selecting everything first lets the insertion replace the old name, as a paste over it
      // would.
      edit->selectAll();
      edit->insert(typed);
      QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
      labelTyped = dialog->labelText();
      okTyped = ok->isEnabled();
      if (accept) QTest::mouseClick(ok, Qt::LeftButton);
      // If the row cancels, or OK was disabled and ignored the click, the dialog is still open; it
      // must be rejected here or Ask would never return.
      if (dialog->isVisible()) dialog->reject();
    });
    QCOMPARE(CLayerNameDialog::Ask(&Frame(), "中"), expected);
    QCOMPARE(title, QString("レイヤー名の変更"));
    QCOMPARE(label, QString("レイヤー名:"));
    QCOMPARE(startText, QString("中"));
    QCOMPARE(okTyped, !refused);
    QCOMPARE(labelTyped, refused ? QString("レイヤー名 (制御文字は使えません):") : QString("レイヤー名:"));
  }

  void lockedLayerSaysWhyInTheStatusBar() {
    OpenAnimation();
    CTimeLineCtrl& ctrl = TimeLine();
    QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, FlagBoxCentre(ctrl, 0));
    QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, CellCentre(ctrl, 0, 0));
    Run(ID_TOOL_PEN);
    QTest::mouseClick(Canvas().viewport(), Qt::LeftButton, {}, QPoint(150, 150));
    QCOMPARE(Frame().statusBar()->currentMessage(), CStringTable::Load(IDS_LAYER_LOCKED));
    // Only the path that came with the file is there, so the pen's click on the locked layer added
    // nothing.
    QCOMPARE(Doc().PathCount(), 1);
    // Unlocked by a second click on its flag box, it takes the pen again.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(ctrl.viewport(), Qt::LeftButton, {}, FlagBoxCentre(ctrl, 0));
    QTest::mouseClick(Canvas().viewport(), Qt::LeftButton, {}, QPoint(150, 150));
    QCOMPARE(Doc().PathCount(), 2);
  }

 private:
  // The cast is not checked, so the order of Panes() is a precondition: index 0 has to be the
  // timeline and index 1 the canvas.
  CTimeLineView& TimeLinePane() { return *static_cast<CTimeLineView*>(Frame().Panes()[0].widget); }
  CTimeLineCtrl& TimeLine() { return TimeLinePane().m_timeLineCtrl; }
  QAbstractScrollArea& Canvas() { return *static_cast<QAbstractScrollArea*>(Frame().Panes()[1].widget); }
  // Triggering a disabled action does nothing, so the enabled states are refreshed first to match
  // the document as it is now.
  void Run(CommandId id) {
    Frame().UpdateCommandUI();
    Frame().Action(id)->trigger();
  }
  // Writes kAnimation into the test's temporary folder and opens it the way a user's file is
  // opened. The file is closed before that, as the written bytes could otherwise still sit in the
  // buffer.
  void OpenAnimation(const QString& name = "animation.nmlf") {
    const QString path = m_dir->filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kAnimation);
    file.close();
    QCOMPARE(m_app->OpenDocumentFile(path), CNimloStudioApp::OpenOutcome::Opened);
  }
};

QTEST_MAIN(TestAnimationPanes)
#include "TestAnimationPanes.moc"
