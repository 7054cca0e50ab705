/*
 * Checks the timeline's data model without painting anything: how layers store and copy their
 * frames, and how a press at pixel coordinates changes the state. Most click tests build a state,
 * set its scroll origin or current cell directly, call HandleClick and then read the public fields
 * back. The expected numbers rest on one geometry: a 20-pixel header, rows 20 pixels high below
 * it, and frame columns 8 pixels wide from x 160. The tests share no state, so they can run in any
 * order.
 */
#include <QtTest>

#include <vector>

#include "TimeLineFixtures.h"
#include "timeline/CTimeLineState.h"
#include "timeline/CTimeLineTexts.h"
#include "timeline/TimeLineFrameKind.h"

// QFETCH and addColumn carry values through Qt's metatype system, so CPoint must be declared to
// it. The macro has to stand outside the namespaces.
Q_DECLARE_METATYPE(CPoint)

namespace {


// One entry per layer in stored order, so an index is a layer index and not a visible row.
// Comparing the whole list also catches a flag that changed on the wrong layer.
QList<bool> Flags(const CTimeLineState& state) {
  QList<bool> flags;
  for (const CTimeLineLayer& layer : state.m_layers) flags.append(layer.GetFlag());
  return flags;
}

QList<bool> Visibilities(const CTimeLineState& state) {
  QList<bool> shown;
  for (const CTimeLineLayer& layer : state.m_layers) shown.append(layer.IsVisible());
  return shown;
}

}  // namespace

// Qt Test calls each private slot as a test. A slot with a partner of the same name plus _data
// runs once for each row added there, and the column names and types must match its QFETCH lines.
class TestTimeLineModel : public QObject {
  Q_OBJECT

 private slots:
  // Reading a kind works for every index tried: one past the end, a negative one and a layer
  // without frames all give FRAME_EMPTY.
  void frameKindsOutsideTheListAreEmpty() {
    const CTimeLineLayer layer = LayerWithFrames("a", {FRAME_HOLLOW_KEY, 7});
    QCOMPARE(layer.GetFrameKind(0), FRAME_HOLLOW_KEY);
    QCOMPARE(layer.GetFrameKind(1), 7);  // stored as it is; painting reads it as a continuation
    QCOMPARE(layer.GetFrameKind(2), FRAME_EMPTY);
    QCOMPARE(layer.GetFrameKind(-1), FRAME_EMPTY);
    QCOMPARE(CTimeLineLayer("b").GetFrameKind(0), FRAME_EMPTY);
  }

  void framesAddedInRunsReadBackOneByOne_data() {
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QList<int>>("frames");
    QTest::newRow("key, long span, key") << QList<int>{FRAME_SOLID_KEY, FRAME_CONTINUE, FRAME_HOLLOW_KEY}
                                         << QList<int>{1, 4, 1} << QList<int>{3, 0, 0, 0, 0, 2};
    QTest::newRow("two keys in a row stay two") << QList<int>{FRAME_SOLID_KEY, FRAME_SOLID_KEY} << QList<int>{1, 1}
                                               << QList<int>{3, 3};
    // A run of length zero must leave no trace: counts 2, 0, 1 give the three frames 1, 1, 2, with
    // no continued frame between the gap and the key.
    QTest::newRow("empty gap, and no frames of a kind") << QList<int>{FRAME_EMPTY, FRAME_CONTINUE, FRAME_HOLLOW_KEY}
                                                        << QList<int>{2, 0, 1} << QList<int>{1, 1, 2};
    // Longer than the frame list a layer keeps: read from the runs alone.
    QList<int> longSpan{FRAME_SOLID_KEY};
    // Streaming a list into a list appends its elements, so this holds kMaxListedFrames + 4
    // frames, the same total as the five runs below.
    longSpan << QList<int>(CTimeLineLayer::kMaxListedFrames, FRAME_CONTINUE) << FRAME_HOLLOW_KEY << FRAME_EMPTY
             << FRAME_SOLID_KEY;
    QTest::newRow("span beyond the listed frames")
        << QList<int>{FRAME_SOLID_KEY, FRAME_CONTINUE, FRAME_HOLLOW_KEY, FRAME_EMPTY, FRAME_SOLID_KEY}
        << QList<int>{1, CTimeLineLayer::kMaxListedFrames, 1, 1, 1} << longSpan;
  }

  void framesAddedInRunsReadBackOneByOne() {
    QFETCH(QList<int>, kinds);
    QFETCH(QList<int>, counts);
    QFETCH(QList<int>, frames);
    CTimeLineLayer inRuns("a");
    for (qsizetype i = 0; i < kinds.size(); ++i) inRuns.AddFrames(kinds[i], counts[i]);
    CTimeLineLayer oneByOne("a");
    for (const int kind : frames) oneByOne.AddFrame(kind);
    QCOMPARE(inRuns.GetFrameCount(), static_cast<std::int32_t>(frames.size()));
    for (std::int32_t f = 0; f < frames.size(); ++f) QCOMPARE(inRuns.GetFrameKind(f), frames[f]);
    // The index just past the last frame must read as empty, also when the frames come from the
    // runs alone.
    QCOMPARE(inRuns.GetFrameKind(static_cast<std::int32_t>(frames.size())), static_cast<std::int32_t>(FRAME_EMPTY));
    // The same frames however they came: the kept timeline picture compares layers.
    QVERIFY(inRuns == oneByOne);
  }

  // Covers copy construction and assignment, each from the opposite side: first the copy is
  // changed and the original checked, then the original is changed and the assigned layer checked.
  void copiesShareNothing() {
    CTimeLineLayer original = LayerWithFrames("元", {FRAME_HOLLOW_KEY});
    CTimeLineLayer copy = original;
    copy.AddFrame(FRAME_SOLID_KEY);
    copy.SetFlag(true);
    QCOMPARE(original.GetFrameCount(), 1);
    QVERIFY(!original.GetFlag());

    CTimeLineLayer assigned("x");
    assigned = original;
    original.AddFrame(FRAME_EMPTY);
    QCOMPARE(assigned.GetFrameCount(), 1);
    QCOMPARE(assigned.GetName(), QString("元"));
  }

  void addLayerCopiesIn() {
    CTimeLineState state;
    CTimeLineLayer layer = LayerWithFrames("a", {FRAME_HOLLOW_KEY});
    state.AddLayer(layer);
    layer.AddFrame(FRAME_CONTINUE);
    layer.SetFlag(true);
    QCOMPARE(state.m_layers.at(0).GetFrameCount(), 1);
    QVERIFY(!state.m_layers.at(0).GetFlag());
  }

  void startValues() {
    const CTimeLineState state = StartingTimeLine();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(state.m_currentCell, (CPoint{-1, -1}));
    QCOMPARE(state.m_firstFrame, 0);
    QCOMPARE(state.m_firstLayer, 0);
    QCOMPARE(state.m_frameCount, 900);
    QCOMPARE(state.m_playheadFrame, 0);
    QCOMPARE(state.GetLayerCount(), 5);
    // Index 0 is the top row, so the layer names count down from 5 to 1 as the index rises.
    QCOMPARE(state.m_layers.front().GetName(), QString("レイヤー5"));
    QCOMPARE(state.m_layers.back().GetName(), QString("レイヤー1"));
  }

  // The last frame is the longest layer's frame count less one, but not below 0. Counts 4 and 9
  // give 8; no layers, or only empty ones, give 0, the same as a single frame.
  void lastFrame_data() {
    QTest::addColumn<QList<int>>("frameCounts");
    QTest::addColumn<int>("lastFrame");
    QTest::newRow("no layers") << QList<int>{} << 0;
    QTest::newRow("empty layers") << QList<int>{0, 0} << 0;
    QTest::newRow("one frame each") << QList<int>{1, 1, 1, 1, 1} << 0;
    QTest::newRow("4 and 9 frames") << QList<int>{4, 9} << 8;
    QTest::newRow("longest on top") << QList<int>{12, 3, 0} << 11;
  }

  void lastFrame() {
    QFETCH(QList<int>, frameCounts);
    QFETCH(int, lastFrame);
    CTimeLineState state;
    for (const int count : frameCounts) state.AddLayer(LayerWithFrames("l", std::vector<std::int32_t>(count, 0)));
    QCOMPARE(state.GetLastFrame(), lastFrame);
  }

  // Five starting layers; the press lands at (x, y) with the given scroll
  // origin and current cell before it.
  void handleClick_data() {
    QTest::addColumn<int>("firstFrame");
    QTest::addColumn<int>("firstLayer");
    QTest::addColumn<CPoint>("before");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<CPoint>("after");
    QTest::addColumn<int>("flippedLayer");  // -1: no flag changes

    const CPoint none{-1, -1};
    const CPoint some{4, 2};
    QTest::newRow("frame area") << 0 << 0 << none << QPoint(200, 50) << CPoint{5, 1} << -1;
    // 160 + 8 * 37 is 456, the first pixel column of frame 37, and (456 - 160) / 8 gives 37 back.
    QTest::newRow("frame 37") << 0 << 0 << none << QPoint(160 + 8 * 37, 30) << CPoint{37, 0} << -1;
    QTest::newRow("frame area, first column edge") << 0 << 0 << some << QPoint(160, 20) << CPoint{0, 0} << -1;
    QTest::newRow("frame area scrolled down") << 0 << 1 << none << QPoint(200, 25) << CPoint{5, 1} << -1;
    // A press left of x 160 picks the row only, so the current frame stays 4. Columns 138 to 148
    // also flip the flag.
    QTest::newRow("flag box") << 0 << 0 << some << QPoint(140, 30) << CPoint{4, 0} << 0;
    QTest::newRow("flag box left column") << 0 << 0 << some << QPoint(138, 30) << CPoint{4, 0} << 0;
    QTest::newRow("flag box right column") << 0 << 0 << some << QPoint(148, 30) << CPoint{4, 0} << 0;
    // The full row height counts for the flag, from y 20 to 39, although the box itself is painted
    // on only 11 of those lines.
    QTest::newRow("flag row top line") << 0 << 0 << some << QPoint(140, 20) << CPoint{4, 0} << 0;
    QTest::newRow("flag row bottom") << 0 << 0 << some << QPoint(140, 39) << CPoint{4, 0} << 0;
    QTest::newRow("flag box of scrolled row") << 0 << 2 << some << QPoint(140, 30) << CPoint{4, 2} << 2;
    QTest::newRow("left of flag box") << 0 << 0 << some << QPoint(137, 30) << CPoint{4, 0} << -1;
    QTest::newRow("right of flag box") << 0 << 0 << some << QPoint(149, 30) << CPoint{4, 0} << -1;
    QTest::newRow("label") << 0 << 0 << some << QPoint(10, 110) << CPoint{4, 4} << -1;
    QTest::newRow("below last layer") << 0 << 0 << some << QPoint(300, 130) << CPoint{4, -1} << -1;
    QTest::newRow("below last layer, flag column") << 0 << 0 << some << QPoint(140, 120) << CPoint{4, -1} << -1;
    // Row (60 - 20) / 20 = 2 plus first layer 3 gives 5, one past the last index, so the current
    // layer becomes -1. The frame stays 4 even though x 200 lies in the frame area.
    QTest::newRow("below last layer when scrolled") << 0 << 3 << some << QPoint(200, 60) << CPoint{4, -1} << -1;
    // A header press sets the frame and keeps the layer, even left of x 160. The division
    // truncates toward zero: (100 - 160) / 8 is -7, and x 153 to 159 give 0 rather than -1.
    QTest::newRow("header over labels") << 0 << 0 << some << QPoint(100, 5) << CPoint{-7, 2} << -1;
    QTest::newRow("header over flag column") << 0 << 0 << some << QPoint(140, 19) << CPoint{-2, 2} << -1;
    QTest::newRow("header, truncation to 0") << 0 << 0 << some << QPoint(153, 5) << CPoint{0, 2} << -1;
    QTest::newRow("header, column 152") << 0 << 0 << some << QPoint(152, 5) << CPoint{-1, 2} << -1;
    QTest::newRow("header at x 0") << 30 << 0 << some << QPoint(0, 0) << CPoint{10, 2} << -1;
    QTest::newRow("header scrolled") << 3 << 0 << none << QPoint(161, 0) << CPoint{3, -1} << -1;
  }

  // The playhead is the smaller of the current frame and the last frame, with no lower limit:
  // frame 5 gives 0 here, while frame -7 gives -7.
  void handleClick() {
    QFETCH(int, firstFrame);
    QFETCH(int, firstLayer);
    QFETCH(CPoint, before);
    QFETCH(QPoint, press);
    QFETCH(CPoint, after);
    QFETCH(int, flippedLayer);

    CTimeLineState state = StartingTimeLine();
    state.m_firstFrame = firstFrame;
    state.m_firstLayer = firstLayer;
    state.m_currentCell = before;
    state.HandleClick(press.x(), press.y());

    QCOMPARE(state.m_currentCell, after);
    QList<bool> flags(5, false);
    if (flippedLayer >= 0) flags[flippedLayer] = true;
    QCOMPARE(Flags(state), flags);
    // Every starting layer holds frame 0 only.
    QCOMPARE(state.m_playheadFrame, std::min(after.x, 0));
    QCOMPARE(state.m_firstFrame, firstFrame);
    QCOMPARE(state.m_firstLayer, firstLayer);
  }

  // The eye's columns, 124 to 134, lie left of the flag box with a gap of
  // three; a press there flips the row's visibility and leaves the flags.
  void eyeClick_data() {
    QTest::addColumn<int>("firstLayer");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<int>("currentLayer");
    QTest::addColumn<int>("hiddenLayer");  // -1: every layer still shown

    QTest::newRow("eye middle") << 0 << QPoint(129, 30) << 0 << 0;
    QTest::newRow("eye left column") << 0 << QPoint(124, 50) << 1 << 1;
    QTest::newRow("eye right column") << 0 << QPoint(134, 110) << 4 << 4;
    QTest::newRow("eye row top line") << 0 << QPoint(129, 40) << 1 << 1;
    QTest::newRow("eye of scrolled row") << 2 << QPoint(129, 30) << 2 << 2;
    // A press beside the eye still makes its row current; it only leaves the visibility alone.
    QTest::newRow("left of eye") << 0 << QPoint(123, 30) << 0 << -1;
    QTest::newRow("gap before flag box") << 0 << QPoint(135, 30) << 0 << -1;
    QTest::newRow("gap's last column") << 0 << QPoint(137, 30) << 0 << -1;
  }

  void eyeClick() {
    QFETCH(int, firstLayer);
    QFETCH(QPoint, press);
    QFETCH(int, currentLayer);
    QFETCH(int, hiddenLayer);

    CTimeLineState state = StartingTimeLine();
    state.m_firstLayer = firstLayer;
    state.HandleClick(press.x(), press.y());

    QCOMPARE(state.m_currentCell.y, currentLayer);
    QList<bool> shown(5, true);
    if (hiddenLayer >= 0) shown[hiddenLayer] = false;
    QCOMPARE(Visibilities(state), shown);
    QCOMPARE(Flags(state), QList<bool>(5, false));
  }

  void eyeColumnOutsideTheRowsHidesNothing_data() {
    QTest::addColumn<QPoint>("press");
    QTest::newRow("below the last layer") << QPoint(129, 125);
    // The header has to be ruled out before the row is worked out, since (10 - 20) / 20 also
    // truncates to 0 and would hide the top layer.
    QTest::newRow("header") << QPoint(129, 10);
  }

  void eyeColumnOutsideTheRowsHidesNothing() {
    QFETCH(QPoint, press);
    CTimeLineState state = StartingTimeLine();
    state.HandleClick(press.x(), press.y());
    QCOMPARE(Visibilities(state), QList<bool>(5, true));
  }

  void secondClickOnEyeShowsTheLayerAgain() {
    CTimeLineState state = StartingTimeLine();
    state.HandleClick(129, 50);
    QCOMPARE(Visibilities(state), (QList<bool>{true, false, true, true, true}));
    // Another pixel of the same eye: (55 - 20) / 20 is still row 1.
    state.HandleClick(126, 55);
    QCOMPARE(Visibilities(state), QList<bool>(5, true));
  }

  void secondClickOnFlagClearsIt() {
    CTimeLineState state = StartingTimeLine();
    state.HandleClick(140, 50);
    state.HandleClick(145, 55);
    QCOMPARE(Flags(state), QList<bool>(5, false));
    QCOMPARE(state.m_currentCell.y, 1);
  }

  void playheadFollowsCurrentFrameUpToLastFrame_data() {
    QTest::addColumn<int>("clickedFrame");
    QTest::addColumn<int>("playhead");
    QTest::newRow("inside") << 5 << 5;
    QTest::newRow("last frame") << 9 << 9;
    QTest::newRow("past the last frame") << 37 << 9;
  }

  void playheadFollowsCurrentFrameUpToLastFrame() {
    QFETCH(int, clickedFrame);
    QFETCH(int, playhead);
    CTimeLineState state;
    state.AddLayer(LayerWithFrames("a", std::vector<std::int32_t>(10, FRAME_CONTINUE)));
    state.AddLayer(LayerWithFrames("b", {FRAME_HOLLOW_KEY}));
    // The 3 puts the press inside the column, and y 45 hits the second layer, which has one frame.
    // The playhead can still reach 9 because the limit comes from the longest layer, not the
    // clicked one.
    state.HandleClick(160 + 8 * clickedFrame + 3, 45);
    QCOMPARE(state.m_currentCell, (CPoint{clickedFrame, 1}));
    QCOMPARE(state.m_playheadFrame, playhead);
  }

  void playheadOnlyMovesOnClicks() {
    CTimeLineState state;
    state.AddLayer(LayerWithFrames("a", std::vector<std::int32_t>(10, FRAME_CONTINUE)));
    state.HandleClick(160 + 8 * 6, 30);
    QCOMPARE(state.m_playheadFrame, 6);
    // Neither adding a layer nor scrolling moves the playhead; it is stored, not derived when
    // read.
    state.AddLayer(LayerWithFrames("b", std::vector<std::int32_t>(3, FRAME_CONTINUE)));
    state.m_firstFrame = 4;
    QCOMPARE(state.m_playheadFrame, 6);
    // A click that only clears the current layer still recomputes it.
    state.m_currentCell.x = 2;
    // Row (500 - 20) / 20 = 24 is past both layers, so the layer becomes -1 while frame 2 stays,
    // and the playhead becomes min(2, 9) = 2.
    state.HandleClick(300, 500);
    QCOMPARE(state.m_currentCell, (CPoint{2, -1}));
    QCOMPARE(state.m_playheadFrame, 2);
  }
};

// The model needs no application object, so none is created. The moc include below is needed
// because a class with Q_OBJECT is defined in a source file.
QTEST_APPLESS_MAIN(TestTimeLineModel)
#include "TestTimeLineModel.moc"
