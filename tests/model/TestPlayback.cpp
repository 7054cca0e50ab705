// Playback of a document's frames, stepped by a clock the test moves by
// hand, and the frame-stepping commands.
#include <QtTest>

#include <chrono>
#include <functional>
#include <vector>

#include "DocumentFixtures.h"
#include "PlaybackFixtures.h"
#include "framework/CCmdUI.h"
#include "framework/CView.h"
#include "model/CNimloStudioDoc.h"
#include "model/FrameSteps.h"

using namespace std::chrono_literals;
using frame_steps::Step;

using DocAction = std::function<void(CNimloStudioDoc&)>;
using Frames = std::vector<int>;
Q_DECLARE_METATYPE(DocAction)
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(std::optional<std::int32_t>)

using fixtures::CFakeTime;
using fixtures::Draw;
using fixtures::HintRecorder;
using fixtures::Segment;

namespace {


// The five starting layers with frames 0 to 9 on the bottom one: a path at
// x 100 on keyframe 0, one at x 500 on keyframe 5; the given frame rate.
void PrepareTenFrames(CNimloStudioDoc& doc, std::int32_t rate) {
  Draw(doc, 100);
  QVERIFY(doc.ApplyTimeLineEdit(
      [rate](CAnimation& a) { return a.InsertEmptyKeyFrame(4, 5) && a.InsertFrame(4, 9) && a.SetFrameRate(rate); },
      4, EditCell{4, 5}));
  Draw(doc, 500);
  doc.SetEditCell(4, 0);
}

bool Enabled(CNimloStudioDoc& doc, CommandId id) {
  CCmdUI ui(id);
  if (!doc.OnUpdateCmdUI(ui)) return false;
  return ui.IsEnabled();
}

}  // namespace

class TestPlayback : public QObject {
  Q_OBJECT

 private slots:
  void stepTargets_data() {
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("last");
    QTest::addColumn<std::optional<std::int32_t>>("target");
    const std::optional<std::int32_t> none;
    QTest::newRow("first from the middle") << Step::First << 4 << 9 << std::optional<std::int32_t>(0);
    QTest::newRow("first at 0") << Step::First << 0 << 9 << none;
    QTest::newRow("previous from the middle") << Step::Previous << 4 << 9 << std::optional<std::int32_t>(3);
    QTest::newRow("previous at 0") << Step::Previous << 0 << 9 << none;
    QTest::newRow("previous from past the end") << Step::Previous << 15 << 9 << std::optional<std::int32_t>(9);
    QTest::newRow("next from the middle") << Step::Next << 4 << 9 << std::optional<std::int32_t>(5);
    QTest::newRow("next at the last frame") << Step::Next << 9 << 9 << none;
    QTest::newRow("next past the end") << Step::Next << 12 << 9 << none;
    QTest::newRow("last from 0") << Step::Last << 0 << 9 << std::optional<std::int32_t>(9);
    QTest::newRow("last at the last frame") << Step::Last << 9 << 9 << none;
    QTest::newRow("last from past the end") << Step::Last << 12 << 9 << std::optional<std::int32_t>(9);
    // A single frame: nowhere to go.
    QTest::newRow("one frame: first") << Step::First << 0 << 0 << none;
    QTest::newRow("one frame: previous") << Step::Previous << 0 << 0 << none;
    QTest::newRow("one frame: next") << Step::Next << 0 << 0 << none;
    QTest::newRow("one frame: last") << Step::Last << 0 << 0 << none;
  }

  void stepTargets() {
    QFETCH(Step, step);
    QFETCH(int, shown);
    QFETCH(int, last);
    QFETCH(std::optional<std::int32_t>, target);
    QCOMPARE(frame_steps::Target(step, shown, last), target);
  }

  void playsAtTheDocumentsRate_data() {
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("stepMicroseconds");
    QTest::addColumn<Frames>("frames");
    // From the playhead to the last frame, then from 0 again.
    QTest::newRow("10 per second, one frame a tick") << 10 << 7 << 100'000 << Frames{7, 8, 9, 0, 1, 2};
    QTest::newRow("24 per second, one frame a tick") << 24 << 0 << 41'667 << Frames{0, 1, 2, 3, 4, 5};
    QTest::newRow("24 per second, early ticks") << 24 << 0 << 20'000 << Frames{0, 0, 0, 1, 1, 2};
    // Ticks that come late skip the frames whose time has passed.
    QTest::newRow("10 per second, ticks 2.5 frames late") << 10 << 0 << 250'000 << Frames{0, 2, 5, 7, 0, 2};
    QTest::newRow("1 per second, 3 frames late") << 1 << 8 << 3'000'000 << Frames{8, 1, 4, 7, 0, 3};
  }

  void playsAtTheDocumentsRate() {
    QFETCH(int, rate);
    QFETCH(int, start);
    QFETCH(int, stepMicroseconds);
    QFETCH(Frames, frames);
    CNimloStudioDoc doc;
    PrepareTenFrames(doc, rate);
    CFakeTime time;
    doc.SetPlaybackTime(time.Source());
    doc.SetEditCell(4, start);
    doc.OnControlPlay();
    QVERIFY(doc.IsPlaying());
    Frames shown{doc.EditFrame()};
    for (std::size_t i = 1; i < frames.size(); ++i) {
      time.Advance(std::chrono::microseconds{stepMicroseconds});
      doc.OnPlaybackTick();
      shown.push_back(doc.EditFrame());
    }
    QCOMPARE(shown, frames);
    // The edited layer stays; its drawing is the keyframe shown.
    QCOMPARE(doc.EditLayer(), 4);
  }

  // A frame that changes updates the views as a move of the edited cell
  // does, and the drawing edited is that frame's keyframe.
  void eachNewFrameUpdatesTheViews() {
    CNimloStudioDoc doc;
    PrepareTenFrames(doc, 10);
    CFakeTime time;
    doc.SetPlaybackTime(time.Source());
    HintRecorder view;
    doc.AddView(&view);
    doc.SetEditCell(4, 4);
    doc.OnControlPlay();
    // Play itself tidies and updates with hint 0, as it always has.
    QCOMPARE(view.m_hints, std::vector<long>{0});
    QCOMPARE(doc.m_paths.front().m_points.front().x, 100);
    time.Advance(100ms);
    doc.OnPlaybackTick();
    QCOMPARE(view.m_hints, (std::vector<long>{0, CNimloStudioDoc::kHintAnimationChanged}));
    QCOMPARE(doc.EditFrame(), 5);
    QCOMPARE(doc.m_paths.front().m_points.front().x, 500);
    // A tick before the next frame is due shows nothing new.
    time.Advance(50ms);
    doc.OnPlaybackTick();
    QCOMPARE(view.m_hints.size(), std::size_t{2});
    QCOMPARE(doc.TimeToNextFrame(), std::chrono::milliseconds{50});
    doc.RemoveView(&view);
  }

  void stopKeepsTheFrameShown() {
    CNimloStudioDoc doc;
    PrepareTenFrames(doc, 10);
    CFakeTime time;
    doc.SetPlaybackTime(time.Source());
    doc.OnControlPlay();
    time.Advance(300ms);
    doc.OnPlaybackTick();
    QCOMPARE(doc.EditFrame(), 3);
    // The next frame has come due, but was not shown when stop came.
    time.Advance(150ms);
    doc.OnControlStop();
    QVERIFY(!doc.IsPlaying());
    QCOMPARE(doc.EditFrame(), 3);
    QCOMPARE(doc.TimeToNextFrame(), std::chrono::milliseconds{0});
    time.Advance(5s);
    doc.OnPlaybackTick();
    QCOMPARE(doc.EditFrame(), 3);
    // Playing again starts from there.
    doc.OnControlPlay();
    time.Advance(100ms);
    doc.OnPlaybackTick();
    QCOMPARE(doc.EditFrame(), 4);
  }

  // A single frame has nothing to play: play only tidies the drawing, as it
  // always has, and stop stays disabled.
  void singleFrameDoesNotPlay() {
    CNimloStudioDoc doc;
    doc.BeginEdit();
    doc.m_paths.push_back(CBezierPath(CPoint{5, 5}));
    doc.EndEdit();
    doc.OnControlPlay();
    QCOMPARE(doc.PathCount(), 0);
    QVERIFY(!doc.IsPlaying());
    QVERIFY(Enabled(doc, ID_CONTROL_PLAY));
    QVERIFY(!Enabled(doc, ID_CONTROL_STOP));
  }

  void editsStopPlayback_data() {
    QTest::addColumn<DocAction>("edit");
    QTest::newRow("a path drawn") << DocAction([](CNimloStudioDoc& d) { Draw(d, 300); });
    QTest::newRow("a gesture that changes nothing") << DocAction([](CNimloStudioDoc& d) {
      d.BeginEdit();
      d.EndEdit();
    });
    QTest::newRow("undo") << DocAction([](CNimloStudioDoc& d) { d.OnEditUndo(); });
    QTest::newRow("redo after undo") << DocAction([](CNimloStudioDoc& d) {
      d.StopPlayback();
      d.OnEditUndo();
      d.OnControlPlay();
      QVERIFY(d.IsPlaying());
      d.OnEditRedo();
    });
    QTest::newRow("a timeline edit") << DocAction([](CNimloStudioDoc& d) {
      d.ApplyTimeLineEdit([](CAnimation& a) { return a.InsertFrame(0, 3); }, 0);
    });
    QTest::newRow("a layer's flag") << DocAction([](CNimloStudioDoc& d) { d.SetLayerFlag(1, true, nullptr); });
    QTest::newRow("a cell chosen on the timeline") << DocAction([](CNimloStudioDoc& d) { d.SetEditCell(2, 1); });
    QTest::newRow("a tool chosen") << DocAction([](CNimloStudioDoc& d) { d.OnToolDirectSelect(); });
    QTest::newRow("the pen chosen") << DocAction([](CNimloStudioDoc& d) { d.OnToolPen(); });
    QTest::newRow("a new document") << DocAction([](CNimloStudioDoc& d) { d.OnNewDocument(); });
    QTest::newRow("first frame") << DocAction([](CNimloStudioDoc& d) { d.OnControlFirst(); });
    QTest::newRow("last frame") << DocAction([](CNimloStudioDoc& d) { d.OnControlLast(); });
    QTest::newRow("previous frame") << DocAction([](CNimloStudioDoc& d) { d.OnControlPrevFrame(); });
    QTest::newRow("next frame") << DocAction([](CNimloStudioDoc& d) { d.OnControlNextFrame(); });
  }

  // Whatever changes the document, or picks another frame, stops playback
  // first; later ticks then move nothing.
  void editsStopPlayback() {
    QFETCH(DocAction, edit);
    CNimloStudioDoc doc;
    PrepareTenFrames(doc, 10);
    CFakeTime time;
    doc.SetPlaybackTime(time.Source());
    doc.OnControlPlay();
    time.Advance(200ms);
    doc.OnPlaybackTick();
    QVERIFY(doc.IsPlaying());
    edit(doc);
    QVERIFY(!doc.IsPlaying());
    const EditCell after = doc.GetEditCell();
    time.Advance(300ms);
    doc.OnPlaybackTick();
    QVERIFY(doc.GetEditCell() == after);
  }

  void steppingCommands_data() {
    QTest::addColumn<DocAction>("command");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    const DocAction first = [](CNimloStudioDoc& d) { d.OnControlFirst(); };
    const DocAction previous = [](CNimloStudioDoc& d) { d.OnControlPrevFrame(); };
    const DocAction next = [](CNimloStudioDoc& d) { d.OnControlNextFrame(); };
    const DocAction last = [](CNimloStudioDoc& d) { d.OnControlLast(); };
    QTest::newRow("first") << first << 6 << 0;
    QTest::newRow("previous") << previous << 6 << 5;
    QTest::newRow("previous at 0 stays") << previous << 0 << 0;
    QTest::newRow("next") << next << 4 << 5;
    QTest::newRow("next at the last frame stays") << next << 9 << 9;
    QTest::newRow("last") << last << 2 << 9;
  }

  // The stepping commands move the edited cell on its layer and tell the
  // views, which then follow as after undo.
  void steppingCommands() {
    QFETCH(DocAction, command);
    QFETCH(int, from);
    QFETCH(int, to);
    CNimloStudioDoc doc;
    PrepareTenFrames(doc, 24);
    doc.SetEditCell(4, from);
    HintRecorder view;
    doc.AddView(&view);
    command(doc);
    QCOMPARE(doc.EditFrame(), to);
    QCOMPARE(doc.EditLayer(), 4);
    QCOMPARE(view.m_hints.empty(), from == to);
    if (from != to) QCOMPARE(view.m_hints.back(), CNimloStudioDoc::kHintAnimationChanged);
    doc.RemoveView(&view);
  }

  void enableStates_data() {
    QTest::addColumn<int>("frame");
    QTest::addColumn<bool>("playing");
    QTest::addColumn<QList<bool>>("enabled");  // play, stop, first, previous, next, last
    QTest::newRow("stopped at 0") << 0 << false << QList<bool>{true, false, false, false, true, true};
    QTest::newRow("stopped in the middle") << 4 << false << QList<bool>{true, false, true, true, true, true};
    QTest::newRow("stopped at the last frame") << 9 << false << QList<bool>{true, false, true, true, false, false};
    // Playing, stop acts and play does not; every step stops and moves.
    QTest::newRow("playing at 0") << 0 << true << QList<bool>{false, true, true, true, true, true};
    QTest::newRow("playing at the last frame") << 9 << true << QList<bool>{false, true, true, true, true, true};
  }

  void enableStates() {
    QFETCH(int, frame);
    QFETCH(bool, playing);
    QFETCH(QList<bool>, enabled);
    CNimloStudioDoc doc;
    PrepareTenFrames(doc, 10);
    CFakeTime time;
    doc.SetPlaybackTime(time.Source());
    doc.SetEditCell(4, frame);
    if (playing) doc.OnControlPlay();
    QCOMPARE(doc.IsPlaying(), playing);
    const QList<bool> states{Enabled(doc, ID_CONTROL_PLAY),       Enabled(doc, ID_CONTROL_STOP),
                             Enabled(doc, ID_CONTROL_FIRST),      Enabled(doc, ID_CONTROL_PREV_FRAME),
                             Enabled(doc, ID_CONTROL_NEXT_FRAME), Enabled(doc, ID_CONTROL_LAST)};
    QCOMPARE(states, enabled);
  }

  // The onion skin's neighbours: the keyframes around the one edited, never
  // the edited one itself, and none that is empty.
  void neighbourDrawings() {
    CNimloStudioDoc doc;
    PrepareTenFrames(doc, 10);
    QVERIFY(doc.ApplyTimeLineEdit([](CAnimation& a) { return a.InsertFrame(4, 11) && a.InsertEmptyKeyFrame(4, 8); },
                                  4));
    // Keyframes 0 (x 100), 5 (x 500), 8 (empty); frames to 11.
    const auto startOf = [](const CLayer::Drawing* drawing) {
      return drawing == nullptr ? -1 : drawing->front().m_points.front().x;
    };
    doc.SetEditCell(4, 6);
    QCOMPARE(startOf(doc.NeighbourDrawings().previous), 100);
    QCOMPARE(startOf(doc.NeighbourDrawings().next), -1);
    doc.SetEditCell(4, 2);
    QCOMPARE(startOf(doc.NeighbourDrawings().previous), -1);
    QCOMPARE(startOf(doc.NeighbourDrawings().next), 500);
    doc.SetEditCell(4, 9);
    QCOMPARE(startOf(doc.NeighbourDrawings().previous), 500);
    QCOMPARE(startOf(doc.NeighbourDrawings().next), -1);
    // Another layer: the bottom layer's keyframes are not its neighbours.
    doc.SetEditCell(3, 0);
    QVERIFY(doc.NeighbourDrawings().previous == nullptr);
    QVERIFY(doc.NeighbourDrawings().next == nullptr);
  }
};

QTEST_APPLESS_MAIN(TestPlayback)
#include "TestPlayback.moc"
