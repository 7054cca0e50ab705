/*
 * Checks that a timeline view and its document stay in step in both directions. FakeDocument
 * serves rows from a FakeSource, written as digit strings, and records each change the view asks
 * for. Some tests call timeline_sync::Refresh or EditCellOf directly on a plain CTimeLineState.
 * The others attach a view with AddView and call OnInitialUpdate so that it takes up the
 * document's rows, then compare the two sides, mostly after mouse events or UpdateAllViews. They
 * take the view off again with RemoveView at the end.
 */
#include <QtTest>

#include <array>
#include <vector>

#include "framework/CDocument.h"
#include "framework/CTimeLineDocument.h"
#include "timeline/CTimeLineTexts.h"
#include "timeline/CTimeLineView.h"
#include "timeline/TimeLineFrameKind.h"
#include "timeline/TimeLineSync.h"

namespace {

// Rows given as one digit per frame, in the timeline's codes.
class FakeSource : public CTimeLineSource {
 public:
  // Tests fill this by position, so the order of the members matters. {"a", false, "2"} leaves
  // visible at its default of true.
  struct Row {
    std::string name;
    bool flag = false;
    QString frames;
    bool visible = true;
  };
  std::vector<Row> m_rows;

  std::int32_t GetLayerCount() const override { return static_cast<std::int32_t>(m_rows.size()); }
  // Layer indices are used unchecked here and in the methods beside it, so they must lie between 0
  // and GetLayerCount() - 1.
  std::string GetLayerName(std::int32_t layer) const override { return m_rows[static_cast<std::size_t>(layer)].name; }
  bool GetLayerFlag(std::int32_t layer) const override { return m_rows[static_cast<std::size_t>(layer)].flag; }
  bool IsLayerVisible(std::int32_t layer) const override { return m_rows[static_cast<std::size_t>(layer)].visible; }
  std::int32_t GetLastFrame() const override {
    // Starting at 0 means that a source with no rows, or with only empty strings, still reports
    // frame 0 as its last.
    std::int32_t last = 0;
    for (const Row& row : m_rows) last = std::max(last, static_cast<std::int32_t>(row.frames.size()) - 1);
    return last;
  }

 protected:
  FrameKind GetFrameKind(std::int32_t layer, std::int32_t frame) const override {
    const QString& frames = m_rows[static_cast<std::size_t>(layer)].frames;
    // Rows may differ in length. With "3002" and "23" the last frame is 3, so frames 2 and 3 of
    // the shorter row are asked for too and read as empty.
    if (frame >= frames.size()) return FrameKind::Empty;
    // The digit is the numeric value of the kind, so a row must hold digits only; digitValue()
    // gives -1 for anything else.
    return static_cast<FrameKind>(frames.at(frame).digitValue());
  }
};

// The starting rows of a new document: "レイヤー5" to "レイヤー1", each a hollow key at frame 0.
FakeSource StartingSource() {
  FakeSource source;
  for (const TimeLineTextId name : CTimeLineTexts::kStartingLayers) {
    source.m_rows.push_back({CTimeLineTexts::Get(name).toStdString(), false, "2"});
  }
  return source;
}

// Holds the edited cell and logs the calls made to it. A flag or visibility change is written to
// the source and announced to the views, while a keyframe move is only logged and leaves the rows
// as they are.
class FakeDocument : public CDocument, public CTimeLineDocument {
 public:
  FakeSource m_source = StartingSource();
  // Rows run from top to bottom, so index 4 is the bottom one of the five starting layers.
  std::int32_t m_layer = 4;
  std::int32_t m_frame = 0;
  std::vector<std::pair<std::int32_t, bool>> m_flagsSet;
  std::vector<std::pair<std::int32_t, bool>> m_visibilitiesSet;
  // Gets one entry per SetEditCell call, repeated frames included, so a test can tell whether the
  // view reports the same frame twice.
  std::vector<std::int32_t> m_framesShown;
  std::vector<std::array<std::int32_t, 3>> m_keyMoves;

  const CTimeLineSource& TimeLine() const override { return m_source; }
  std::int32_t EditLayer() const override { return m_layer; }
  std::int32_t EditFrame() const override { return m_frame; }
  void SetEditCell(std::int32_t layer, std::int32_t frame) override {
    m_layer = layer;
    m_frame = frame;
    // No view is told of the new cell here. Tests that want the views to follow call
    // UpdateAllViews themselves.
    m_framesShown.push_back(frame);
  }
  bool MoveKeyFrame(std::int32_t layer, std::int32_t from, std::int32_t to) override {
    m_keyMoves.push_back({layer, from, to});
    return true;
  }
  bool SetLayerFlag(std::int32_t layer, bool flag, CView* sender) override {
    // The row has to change before UpdateAllViews, because views read the source again during that
    // call and would otherwise take the old flag.
    m_source.m_rows[static_cast<std::size_t>(layer)].flag = flag;
    m_flagsSet.emplace_back(layer, flag);
    UpdateAllViews(sender, kHintCellsChanged);
    return true;
  }
  bool SetLayerVisible(std::int32_t layer, bool visible, CView* sender) override {
    m_source.m_rows[static_cast<std::size_t>(layer)].visible = visible;
    m_visibilitiesSet.emplace_back(layer, visible);
    UpdateAllViews(sender, kHintCellsChanged);
    return true;
  }
};

// A move of the mouse with the left button held, as a drag sends it.
void DragTo(QWidget* widget, QPoint point) {
  // A move is caused by no button, so NoButton goes in the first button argument, and the held
  // left button in the set of pressed ones that follows.
  QMouseEvent move(QEvent::MouseMove, point, widget->mapToGlobal(point), Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(widget, &move);
}

// The middle of a frame cell and of a flag box, in client pixels.
QPoint CellCentre(const CTimeLineGeometry& geometry, std::int32_t frame, std::int32_t layer) {
  // The frame comes before the layer, as in CPoint, where x is the frame and y the layer.
  // FakeDocument's calls take the layer first.
  return {geometry.FrameLeft(frame) + CTimeLineGeometry::kFrameWidth / 2,
          geometry.RowTop(layer) + CTimeLineGeometry::kRowHeight / 2};
}

QPoint FlagBoxCentre(const CTimeLineGeometry& geometry, std::int32_t layer) {
  return {CTimeLineGeometry::kFlagBoxLeft + CTimeLineGeometry::kFlagBoxSize / 2,
          geometry.RowTop(layer) + CTimeLineGeometry::kFlagBoxTop + CTimeLineGeometry::kFlagBoxSize / 2};
}

QPoint EyeCentre(const CTimeLineGeometry& geometry, std::int32_t layer) {
  return {CTimeLineGeometry::kEyeLeft + CTimeLineGeometry::kEyeSize / 2,
          geometry.RowTop(layer) + CTimeLineGeometry::kEyeTop + CTimeLineGeometry::kEyeSize / 2};
}

// Puts each row in one string as name, flag and frame digits, such as "上:1:3002", so that a failed
// comparison shows whole rows. Visibility is not part of it and has to be checked separately.
QStringList Describe(const CTimeLineState& state) {
  QStringList rows;
  for (const CTimeLineLayer& layer : state.m_layers) {
    QString frames;
    for (std::int32_t f = 0; f < layer.GetFrameCount(); ++f) frames += QString::number(layer.GetFrameKind(f));
    rows << layer.GetName() + ":" + (layer.GetFlag() ? "1" : "0") + ":" + frames;
  }
  return rows;
}

}  // namespace

class TestTimeLineSync : public QObject {
  Q_OBJECT

 private slots:
  void newDocumentLeavesTheStartingTimeLineAsItIs() {
    CTimeLineView view;
    const QStringList starting = Describe(view.m_timeLineCtrl);
    // This copies only the state part of the control, so the values survive the update below and
    // can be compared with it.
    const CTimeLineState before = view.m_timeLineCtrl;
    FakeDocument doc;
    doc.AddView(&view);
    view.OnInitialUpdate();
    QCOMPARE(Describe(view.m_timeLineCtrl), starting);
    QCOMPARE(view.m_timeLineCtrl.m_playheadFrame, before.m_playheadFrame);
    QCOMPARE(view.m_timeLineCtrl.m_currentCell, before.m_currentCell);
    // The source has a single frame, yet the number of frames shown does not shrink to it.
    QCOMPARE(view.m_timeLineCtrl.m_frameCount, CTimeLineState::kDefaultFrameCount);
    QCOMPARE(doc.m_layer, 4);
    QCOMPARE(doc.m_frame, 0);
    // The document is declared after the view and so is destroyed first. Detaching here, while
    // both exist, keeps either one from being left with a pointer to the other.
    doc.RemoveView(&view);
  }

  void refreshTakesTheSourcesRows() {
    FakeSource source;
    source.m_rows = {{"上", true, "3002"}, {"下", false, "23"}};
    CTimeLineState state;
    QVERIFY(timeline_sync::Refresh(state, source));
    // Trailing empty frames are left out; they read as empty all the same.
    QCOMPARE(Describe(state), (QStringList{"上:1:3002", "下:0:23"}));
    QCOMPARE(state.GetLastFrame(), 3);
    // Refresh returns whether anything changed, so a second call with the same rows must give
    // false.
    QVERIFY(!timeline_sync::Refresh(state, source));
    source.m_rows[1].frames = "2301";
    QVERIFY(timeline_sync::Refresh(state, source));
    // Only the closing 1, an empty frame, is dropped from "2301". A 0 is a frame held from the key
    // before it and stays, even at the end of a row.
    QCOMPARE(Describe(state), (QStringList{"上:1:3002", "下:0:230"}));
  }

  void refreshNumbersEveryFrameHeld() {
    FakeSource source;
    source.m_rows = {{"a", false, "2" + QString(1200, '0')}};
    CTimeLineState state;
    timeline_sync::Refresh(state, source);
    // One key and 1200 held frames make 1201, so the number of frames shown grows with a long row.
    QCOMPARE(state.m_frameCount, 1201);
  }

  void refreshMovesThePlayheadOnlyWhenTheFramesChange() {
    FakeSource source = StartingSource();
    CTimeLineState state;
    timeline_sync::Refresh(state, source);
    // Frame 6 lies past the only frame so far, so the playhead cannot follow the current cell
    // until the row grows.
    state.m_currentCell = {6, 1};
    state.m_playheadFrame = 0;
    // A key turning solid leaves the playhead where it was.
    source.m_rows[1].frames = "3";
    timeline_sync::Refresh(state, source);
    QCOMPARE(state.m_playheadFrame, 0);
    source.m_rows[1].frames = "3000000000";
    timeline_sync::Refresh(state, source);
    // The row now has ten frames, 0 to 9. That change in length sends the playhead to the current
    // cell's frame, 6, which now exists.
    QCOMPARE(state.m_playheadFrame, 6);
  }

  // Without a current cell (nothing clicked yet) new frames leave the
  // playhead showing where it was, and fewer frames pull it back within them.
  void refreshWithoutCurrentCellKeepsThePlayheadWithinTheFrames_data() {
    QTest::addColumn<std::int32_t>("playheadBefore");
    QTest::addColumn<QString>("frames");
    QTest::addColumn<std::int32_t>("playheadAfter");
    QTest::newRow("opened animation of 11 frames") << 0 << "30000000000" << 0;
    QTest::newRow("played to frame 8, frames grow") << 8 << "300000000000000" << 8;
    // Four frames end at frame 3, so a playhead on 8 is pulled back to 3.
    QTest::newRow("frames shrink under the playhead") << 8 << "3000" << 3;
  }

  void refreshWithoutCurrentCellKeepsThePlayheadWithinTheFrames() {
    QFETCH(std::int32_t, playheadBefore);
    QFETCH(QString, frames);
    QFETCH(std::int32_t, playheadAfter);
    FakeSource source = StartingSource();
    // Ten frames come first, so that a playhead on 8 is within them before the second Refresh
    // changes the length.
    source.m_rows[1].frames = "3000000000";
    CTimeLineState state;
    timeline_sync::Refresh(state, source);
    state.m_playheadFrame = playheadBefore;
    source.m_rows[1].frames = frames;
    timeline_sync::Refresh(state, source);
    // Moving the playhead must not make up a current cell.
    QCOMPARE(state.m_currentCell, (CPoint{-1, -1}));
    QCOMPARE(state.m_playheadFrame, playheadAfter);
  }

  void editCellOf_data() {
    QTest::addColumn<CPoint>("currentCell");
    QTest::addColumn<std::int32_t>("playhead");
    QTest::addColumn<CPoint>("expected");
    // In these points x is the frame and y the layer, and -1 means none. The five starting layers
    // make 4 the bottom one.
    QTest::newRow("no cell, no playhead: bottom layer, frame 0") << CPoint{-1, -1} << -1 << CPoint{0, 4};
    // The starting rows have only frame 0, so the 7 also shows that the edited frame is not cut
    // back to the last frame.
    QTest::newRow("current cell past the playhead: the cell itself") << CPoint{7, 2} << 3 << CPoint{7, 2};
    QTest::newRow("no current frame: the playhead's") << CPoint{-1, 2} << 3 << CPoint{3, 2};
    // The cell's frame is negative, and so is the playhead's that would replace it, which leaves 0
    // as the lowest frame allowed.
    QTest::newRow("frame left of the first: frame 0") << CPoint{-7, 1} << -7 << CPoint{0, 1};
    QTest::newRow("header click only: bottom layer") << CPoint{2, -1} << 2 << CPoint{2, 4};
    QTest::newRow("layer beyond the rows: bottom layer") << CPoint{0, 9} << 0 << CPoint{0, 4};
  }

  void editCellOf() {
    QFETCH(CPoint, currentCell);
    QFETCH(std::int32_t, playhead);
    QFETCH(CPoint, expected);
    CTimeLineState state;
    // The state needs its rows first, since the layer is checked against them: 9 is beyond five
    // rows and becomes 4.
    timeline_sync::Refresh(state, StartingSource());
    state.m_currentCell = currentCell;
    state.m_playheadFrame = playhead;
    QCOMPARE(timeline_sync::EditCellOf(state), expected);
  }

  void clicksMoveTheDocumentsEditedCell() {
    CTimeLineView view;
    view.resize(600, 300);
    FakeDocument doc;
    // Seven frames, 0 to 6, set before the view is attached so that its initial update already
    // takes them up.
    doc.m_source.m_rows[1].frames = "3000000";
    doc.AddView(&view);
    view.OnInitialUpdate();
    const CTimeLineGeometry geometry = view.m_timeLineCtrl.Geometry();
    QTest::mouseClick(view.m_timeLineCtrl.viewport(), Qt::LeftButton, {}, CellCentre(geometry, 5, 1));
    QCOMPARE(doc.m_layer, 1);
    QCOMPARE(doc.m_frame, 5);
    // Past the last frame the playhead stops there, but the cell clicked is edited.
    QTest::mouseClick(view.m_timeLineCtrl.viewport(), Qt::LeftButton, {}, CellCentre(geometry, 9, 3));
    QCOMPARE(view.m_timeLineCtrl.m_playheadFrame, 6);
    QCOMPARE(doc.m_layer, 3);
    QCOMPARE(doc.m_frame, 9);
    doc.RemoveView(&view);
  }

  // Dragging along the header shows each frame passed, never one before
  // frame 0; a drag that starts on the cells does not scrub.
  void draggingTheHeaderScrubsTheDocumentsFrame() {
    CTimeLineView view;
    view.resize(600, 300);
    FakeDocument doc;
    doc.AddView(&view);
    view.OnInitialUpdate();
    QWidget* viewport = view.m_timeLineCtrl.viewport();
    const CTimeLineGeometry geometry = view.m_timeLineCtrl.Geometry();
    const auto header = [&geometry](std::int32_t frame) {
      return QPoint(geometry.FrameLeft(frame) + CTimeLineGeometry::kFrameWidth / 2, CTimeLineGeometry::kHeaderHeight / 2);
    };
    QTest::mousePress(viewport, Qt::LeftButton, {}, header(2));
    DragTo(viewport, header(3));
    // One pixel further is still frame 3, so this move must add no second entry.
    DragTo(viewport, header(3) + QPoint(1, 0));
    // The point is far below the header, but a drag that began on the header goes on following the
    // horizontal position and reaches frame 7.
    DragTo(viewport, header(7) + QPoint(0, 200));
    // This lies left of the first frame and is taken as frame 0, not as a negative one.
    DragTo(viewport, QPoint(10, 5));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(10, 5));
    QCOMPARE(doc.m_framesShown, (std::vector<std::int32_t>{2, 3, 7, 0}));
    QCOMPARE(view.m_timeLineCtrl.m_playheadFrame, 0);

    doc.m_framesShown.clear();
    // The button was released above, so this move must be ignored although it reports the left
    // button as held. Scrubbing depends on a press on the header.
    DragTo(viewport, header(5));
    QTest::mousePress(viewport, Qt::LeftButton, {}, CellCentre(geometry, 4, 1));
    DragTo(viewport, header(6));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, header(6));
    // The 4 comes from the press on the cell itself; the drag up to frame 6 of the header adds
    // nothing.
    QCOMPARE(doc.m_framesShown, (std::vector<std::int32_t>{4}));
    doc.RemoveView(&view);
  }

  // A left drag on a row's frames asks the document to move the keyframe
  // pressed to the frame released on; a click, a release on another row or
  // outside the frames, or another button asks nothing.
  void draggingFramesMovesAKeyFrame() {
    CTimeLineView view;
    view.resize(600, 300);
    FakeDocument doc;
    doc.AddView(&view);
    view.OnInitialUpdate();
    QWidget* viewport = view.m_timeLineCtrl.viewport();
    const CTimeLineGeometry geometry = view.m_timeLineCtrl.Geometry();
    const auto drag = [&](Qt::MouseButton button, QPoint from, QPoint to) {
      QTest::mousePress(viewport, button, {}, from);
      QTest::mouseRelease(viewport, button, {}, to);
    };
    // Row 1 holds a key at frame 0 only, so pressing on frame 2 shows that the view passes the
    // request on without looking for a key there. Whether a move is possible is left to the
    // document.
    drag(Qt::LeftButton, CellCentre(geometry, 2, 1), CellCentre(geometry, 6, 1));
    drag(Qt::LeftButton, CellCentre(geometry, 3, 1), CellCentre(geometry, 3, 1));
    drag(Qt::LeftButton, CellCentre(geometry, 3, 1), CellCentre(geometry, 5, 2));
    // A height of 5 is inside the header, so this release lands on no row.
    drag(Qt::LeftButton, CellCentre(geometry, 3, 1), QPoint(geometry.FrameLeft(5), 5));
    drag(Qt::RightButton, CellCentre(geometry, 3, 1), CellCentre(geometry, 5, 1));
    // The entry reads layer 1, from frame 2, to frame 6. The four later drags must leave no trace.
    QCOMPARE(doc.m_keyMoves, (std::vector<std::array<std::int32_t, 3>>{{1, 2, 6}}));
    doc.RemoveView(&view);
  }

  void flagClickSetsTheDocumentsFlag() {
    CTimeLineView view;
    view.resize(600, 300);
    FakeDocument doc;
    doc.AddView(&view);
    view.OnInitialUpdate();
    QTest::mouseClick(view.m_timeLineCtrl.viewport(), Qt::LeftButton, {}, FlagBoxCentre(view.m_timeLineCtrl.Geometry(), 2));
    // Exactly one entry also shows that the refresh set off by SetLayerFlag does not send the flag
    // back to the document again.
    QCOMPARE(doc.m_flagsSet, (std::vector<std::pair<std::int32_t, bool>>{{2, true}}));
    QVERIFY(doc.m_source.m_rows[2].flag);
    QVERIFY(view.m_timeLineCtrl.m_layers[2].GetFlag());
    doc.RemoveView(&view);
  }

  void eyeClickShowsAndHidesTheDocumentsLayer() {
    CTimeLineView view;
    view.resize(600, 300);
    FakeDocument doc;
    doc.AddView(&view);
    view.OnInitialUpdate();
    QWidget* client = view.m_timeLineCtrl.viewport();
    QTest::mouseClick(client, Qt::LeftButton, {}, EyeCentre(view.m_timeLineCtrl.Geometry(), 3));
    QCOMPARE(doc.m_visibilitiesSet, (std::vector<std::pair<std::int32_t, bool>>{{3, false}}));
    QVERIFY(!doc.m_source.m_rows[3].visible);
    // The eye and the flag box share a row, so a click on one must not count for the other.
    QVERIFY(doc.m_flagsSet.empty());
    // The same click now shows the layer again, because the new value is the opposite of the
    // current one.
    QTest::mouseClick(client, Qt::LeftButton, {}, EyeCentre(view.m_timeLineCtrl.Geometry(), 3));
    QCOMPARE(doc.m_visibilitiesSet, (std::vector<std::pair<std::int32_t, bool>>{{3, false}, {3, true}}));
    doc.RemoveView(&view);
  }

  // A layer hidden elsewhere (the layer pane, an undo) shows its closed eye.
  void refreshTakesTheSourcesVisibility() {
    FakeSource source = StartingSource();
    CTimeLineState state;
    timeline_sync::Refresh(state, source);
    QVERIFY(state.m_layers[1].IsVisible());
    source.m_rows[1].visible = false;
    // Name, flag and frames are all as before, so visibility alone has to count as a change.
    QVERIFY(timeline_sync::Refresh(state, source));
    QVERIFY(!state.m_layers[1].IsVisible());
    QVERIFY(state.m_layers[0].IsVisible());
  }

  void documentsCellChangeMovesTheCurrentCell() {
    CTimeLineView view;
    FakeDocument doc;
    doc.m_source.m_rows[0].frames = "30000003";
    doc.AddView(&view);
    view.OnInitialUpdate();
    // The fields are set directly, as if another part of the program had moved the cell, so the
    // view learns of it only through the hint.
    doc.m_layer = 0;
    doc.m_frame = 7;
    doc.UpdateAllViews(nullptr, CTimeLineDocument::kHintCellsChanged);
    QCOMPARE(view.m_timeLineCtrl.m_currentCell, (CPoint{7, 0}));
    QCOMPARE(view.m_timeLineCtrl.m_playheadFrame, 7);
    // A cell past the frames: the playhead stops at the last one, and the
    // document keeps its cell, which the timeline shows as current.
    doc.m_layer = 2;
    doc.m_frame = 20;
    doc.UpdateAllViews(nullptr, CTimeLineDocument::kHintCellsChanged);
    QCOMPARE(view.m_timeLineCtrl.m_playheadFrame, 7);
    QCOMPARE(view.m_timeLineCtrl.m_currentCell, (CPoint{20, 2}));
    // Refreshing goes from document to view only. Were the view to report its playhead back, the
    // document's frame would fall from 20 to 7.
    QCOMPARE(doc.m_frame, 20);
    QCOMPARE(doc.m_layer, 2);
    // Any other update leaves the document's cell alone.
    doc.UpdateAllViews(nullptr, 0);
    QCOMPARE(doc.m_frame, 20);
    QCOMPARE(doc.m_layer, 2);
    doc.RemoveView(&view);
  }
};

// The .moc file is included below because a Q_OBJECT class defined in a .cpp needs its generated
// code compiled along with it.
QTEST_MAIN(TestTimeLineSync)
#include "TestTimeLineSync.moc"
