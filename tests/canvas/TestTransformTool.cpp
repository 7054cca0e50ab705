/*
 * Drives the transform tool from end to end: synthetic mouse and key events go to a real view
 * attached to a real document, and the tests then read the document's paths, picks and history. A
 * Gesture describes one use of the left button, and Canvas sets up document and view, sends the
 * events and copies the state out for comparison. Nearly all tests start from kDrawing, an L above
 * a straight line. Each test builds its own Canvas, so picks and history do not carry over between
 * tests or rows.
 */
#include <QtTest>

#include <vector>

#include "canvas/CNimloStudioView.h"
#include "model/CNimloStudioDoc.h"

using Points = std::vector<CPoint>;
using Drawing = std::vector<Points>;

namespace {

// One press-to-release of the left button with the modifiers held throughout.
struct Gesture {
  // Moves are sent in order between press and release, and the release may lie somewhere other
  // than the last move.
  CPoint press;
  Points moves;
  CPoint release;
  Qt::KeyboardModifiers keys = Qt::NoModifier;
};
using Gestures = std::vector<Gesture>;

Gesture Click(CPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier) { return Gesture{at, {}, at, keys}; }
// One move to the end point comes before the release there, so the tool sees the button held while
// the mouse travels.
Gesture Drag(CPoint from, CPoint to, Qt::KeyboardModifiers keys = Qt::NoModifier) {
  return Gesture{from, {to}, to, keys};
}

}  // namespace

// The unnamed namespace is closed around these because the macro has to be used at global scope.
Q_DECLARE_METATYPE(Points)
Q_DECLARE_METATYPE(Drawing)
Q_DECLARE_METATYPE(Gestures)

namespace {

// The document keeps a pointer to the view. Members are destroyed in reverse order, so the view
// goes first, while the document still exists.
struct Canvas {
  CNimloStudioDoc doc;
  CNimloStudioView view;

  explicit Canvas(const Drawing& drawing) {
    doc.OnNewDocument();
    doc.AddView(&view);
    view.OnInitialUpdate();
    view.resize(QSize(300, 200));
    view.show();
    // The paths go straight into m_paths, not through an edit, so the history starts at zero
    // steps; arrowsScrollWithNothingPicked counts on that.
    for (const Points& points : drawing) doc.m_paths.push_back(CBezierPath::FromPoints(points));
    doc.UseTool(TOOL_TRANSFORM);
  }

  // Mouse events go to the viewport, whose coordinates the gestures use, while the tests send keys
  // to the view itself.
  QWidget* Surface() { return view.viewport(); }

  // The buttons argument is the state after the event: left held for press and move, none for the
  // release. sendEvent delivers before it returns, so the caller can check the result at once and
  // the event can live on the stack.
  void Send(QEvent::Type type, CPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers keys) {
    const QPointF local(at.x, at.y);
    QMouseEvent event(type, local, Surface()->mapToGlobal(local), Qt::LeftButton, buttons, keys);
    QCoreApplication::sendEvent(Surface(), &event);
  }

  void Run(const Gesture& gesture) {
    Send(QEvent::MouseButtonPress, gesture.press, Qt::LeftButton, gesture.keys);
    for (const CPoint move : gesture.moves) Send(QEvent::MouseMove, move, Qt::LeftButton, gesture.keys);
    Send(QEvent::MouseButtonRelease, gesture.release, Qt::NoButton, gesture.keys);
  }

  // Returns a copy, so a drawing taken before a gesture is unaffected by later edits.
  Drawing Now() const {
    Drawing drawing;
    for (const CBezierPath& path : doc.m_paths) drawing.push_back(path.m_points);
    return drawing;
  }

  // A path counts as picked as soon as one of its anchors is selected.
  std::vector<bool> Picked() const {
    std::vector<bool> picked;
    for (const CBezierPath& path : doc.m_paths) picked.push_back(path.HasSelectedAnchor());
    return picked;
  }
};

// An L: a straight top edge from (20, 20) to (80, 20) and a right edge down
// to (80, 80); its box is (20, 20)-(80, 80).
const Points kEll{{20, 20}, {40, 20}, {60, 20}, {80, 20}, {80, 40}, {80, 60}, {80, 80}};
// A straight line below it.
const Points kLine{{20, 150}, {40, 150}, {60, 150}, {80, 150}};
const Drawing kDrawing{kEll, kLine};

Points Shifted(const Points& points, CPoint by) {
  Points out = points;
  for (CPoint& p : out) p += by;
  return out;
}

}  // namespace

class TestTransformTool : public QObject {
  Q_OBJECT

 private slots:
  // Gestures through the canvas and the points they leave. The last gesture
  // is one step of the history: one undo takes back exactly what it did.
  void gestures_data() {
    QTest::addColumn<Gestures>("gestures");
    QTest::addColumn<Drawing>("after");
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    QTest::newRow("drag a path moves it alone")
        << Gestures{Drag({50, 20}, {70, 40})} << Drawing{Shifted(kEll, {20, 20}), kLine};
    QTest::newRow("drag another path moves that one alone")
        << Gestures{Click({50, 20}), Drag({50, 150}, {60, 140})} << Drawing{kEll, Shifted(kLine, {10, -10})};
    // The marquee ends at x = 50, so touching is enough to pick. The second press at (50, 60) is
    // on neither path but inside their common box, (20, 20)-(80, 150).
    QTest::newRow("marquee touching both, then drag inside the box")
        << Gestures{Drag({5, 5}, {50, 160}), Drag({50, 60}, {60, 70})}
        << Drawing{Shifted(kEll, {10, 10}), Shifted(kLine, {10, 10})};
    QTest::newRow("marquee touching one picks one")
        << Gestures{Drag({5, 100}, {50, 160}), Drag({50, 150}, {50, 130})}
        << Drawing{kEll, Shifted(kLine, {0, -20})};
    QTest::newRow("shift+click adds a path")
        << Gestures{Click({50, 20}), Click({50, 150}, shift), Drag({50, 60}, {50, 80})}
        << Drawing{Shifted(kEll, {0, 20}), Shifted(kLine, {0, 20})};
    // The presses avoid x = 50 on purpose: with both paths picked, (50, 150) is the bottom handle
    // of their box, and with the L alone (50, 20) is its top handle. Pressing there would scale.
    QTest::newRow("shift+click takes a path away")
        << Gestures{Drag({5, 5}, {90, 160}), Click({30, 150}, shift), Drag({35, 20}, {35, 30})}
        << Drawing{Shifted(kEll, {0, 10}), kLine};
    QTest::newRow("corner handle doubles about the opposite corner")
        << Gestures{Click({50, 20}), Drag({80, 80}, {140, 140})}
        << Drawing{{{20, 20}, {60, 20}, {100, 20}, {140, 20}, {140, 60}, {140, 100}, {140, 140}}, kLine};
    // The factors are 120 / 60 = 2 across and 80 / 60 down; the larger is used for both, so the
    // result equals the row above.
    QTest::newRow("shift keeps the aspect")
        << Gestures{Click({50, 20}), Drag({80, 80}, {140, 100}, shift)}
        << Drawing{{{20, 20}, {60, 20}, {100, 20}, {140, 20}, {140, 60}, {140, 100}, {140, 140}}, kLine};
    // From the centre (50, 50) the corner goes from 30 to 60 away, so 20 maps to 50 - 60 = -10.
    QTest::newRow("alt scales about the centre")
        << Gestures{Click({50, 20}), Drag({80, 80}, {110, 110}, Qt::AltModifier)}
        << Drawing{{{-10, -10}, {30, -10}, {70, -10}, {110, -10}, {110, 30}, {110, 70}, {110, 110}}, kLine};
    QTest::newRow("edge handle scales one way")
        << Gestures{Click({50, 20}), Drag({50, 80}, {50, 50})}
        << Drawing{{{20, 20}, {40, 20}, {60, 20}, {80, 20}, {80, 30}, {80, 40}, {80, 50}}, kLine};
    // The press is 10 units outside the corner on both axes, in its rotation zone. About (50, 50)
    // the mouse goes from (40, -40) to (40, 40), a quarter turn.
    QTest::newRow("outside a corner turns about the centre")
        << Gestures{Click({50, 20}), Drag({90, 10}, {90, 90})}
        << Drawing{{{80, 20}, {80, 40}, {80, 60}, {80, 80}, {60, 80}, {40, 80}, {20, 80}}, kLine};
    // The mouse ends at (42, 38) from the centre, a turn of about 87 degrees, which snaps to 90.
    QTest::newRow("shift turns in 15 degree steps")
        << Gestures{Click({50, 20}), Drag({90, 10}, {92, 88}, shift)}
        << Drawing{{{80, 20}, {80, 40}, {80, 60}, {80, 80}, {60, 80}, {40, 80}, {20, 80}}, kLine};
    // The moves swing far out and back. Only the offset from press to release, (5, 5), may remain.
    QTest::newRow("the release point is the last step")
        << Gestures{Click({50, 20}), Gesture{{35, 20}, {{90, 90}, {60, 40}}, {40, 25}}}
        << Drawing{Shifted(kEll, {5, 5}), kLine};
  }

  void gestures() {
    QFETCH(Gestures, gestures);
    QFETCH(Drawing, after);
    Canvas canvas(kDrawing);
    // All gestures but the last are preparation. The last is run apart, so every row needs at
    // least one gesture.
    for (std::size_t i = 0; i + 1 < gestures.size(); ++i) canvas.Run(gestures[i]);
    const Drawing before = canvas.Now();
    // Counted after the preparation, so the check below sees only what the last gesture adds,
    // however many moves it has.
    const std::size_t steps = canvas.doc.History().StepCount();
    canvas.Run(gestures.back());
    QCOMPARE(canvas.Now(), after);
    QCOMPARE(canvas.doc.History().StepCount(), steps + 1);
    canvas.doc.OnEditUndo();
    QCOMPARE(canvas.Now(), before);
    canvas.doc.OnEditRedo();
    QCOMPARE(canvas.Now(), after);
  }

  void picking_data() {
    QTest::addColumn<Gestures>("gestures");
    QTest::addColumn<std::vector<bool>>("picked");
    // The click is one unit below the edge, within reach of the stroke.
    QTest::newRow("a click picks the path under it") << Gestures{Click({50, 21})} << std::vector<bool>{true, false};
    QTest::newRow("a click elsewhere picks nothing")
        << Gestures{Click({50, 20}), Click({200, 100})} << std::vector<bool>{false, false};
    QTest::newRow("shift+marquee adds to the picks")
        << Gestures{Click({50, 20}), Drag({5, 140}, {100, 160}, Qt::ShiftModifier)} << std::vector<bool>{true, true};
    QTest::newRow("a click on another path picks that one only")
        << Gestures{Click({50, 20}), Click({30, 150})} << std::vector<bool>{false, true};
  }

  void picking() {
    QFETCH(Gestures, gestures);
    QFETCH(std::vector<bool>, picked);
    Canvas canvas(kDrawing);
    for (const Gesture& gesture : gestures) canvas.Run(gesture);
    QCOMPARE(canvas.Picked(), picked);
    // Picking alone leaves every point in place, and the marquee is gone once the button is up.
    QCOMPARE(canvas.Now(), kDrawing);
    QVERIFY(!marquee::IsPresent(canvas.view.m_marquee));
  }

  // Of two paths on the same spot, the one painted last is picked.
  void topmostFirst() {
    // The second path comes later in m_paths and is painted over the first; the pick also makes it
    // the current path.
    Canvas canvas(Drawing{kLine, kLine});
    canvas.Run(Click({50, 150}));
    QCOMPARE(canvas.Picked(), (std::vector<bool>{false, true}));
    QCOMPARE(canvas.doc.m_currentPath, 1);
  }

  // Each arrow moves by a whole unit from where the last left the points,
  // so a hundred of them land exactly where one drag of 100 does.
  void nudgesNeverDrift() {
    Canvas nudged(kDrawing);
    nudged.Run(Click({50, 20}));
    // A plain arrow moves by 1 and one with shift by 10, so the total is (100, -30), the same as
    // the drag below. The single undo then gives back only the last 10.
    for (int i = 0; i < 100; ++i) QTest::keyClick(&nudged.view, Qt::Key_Right);
    for (int i = 0; i < 3; ++i) QTest::keyClick(&nudged.view, Qt::Key_Up, Qt::ShiftModifier);
    Canvas dragged(kDrawing);
    dragged.Run(Drag({80, 50}, {180, 20}));
    QCOMPARE(nudged.Now(), dragged.Now());
    QCOMPARE(nudged.Now(), (Drawing{Shifted(kEll, {100, -30}), kLine}));
    // Each press is its own step.
    nudged.doc.OnEditUndo();
    QCOMPARE(nudged.Now(), (Drawing{Shifted(kEll, {100, -20}), kLine}));
  }

  // Many small steps of one drag, each mapping the points as the press found
  // them, end exactly where one step to the same place does.
  void dragStepsNeverDrift() {
    Canvas canvas(kDrawing);
    canvas.Run(Click({50, 20}));
    Gesture turn{{90, 10}, {}, {90, 90}};
    // These are 79 moves before the release at (90, 90). If each step turned the already rounded
    // points of the one before, the errors would add up and the two drawings would differ.
    for (int y = 11; y < 90; ++y) turn.moves.push_back(CPoint{90, y});
    canvas.Run(turn);
    Canvas once(kDrawing);
    once.Run(Click({50, 20}));
    once.Run(Drag({90, 10}, {90, 90}));
    QCOMPARE(canvas.Now(), once.Now());
  }

  void arrowsScrollWithNothingPicked() {
    Canvas canvas(kDrawing);
    QTest::keyClick(&canvas.view, Qt::Key_Right);
    QCOMPARE(canvas.Now(), kDrawing);
    QCOMPARE(canvas.doc.History().StepCount(), std::size_t{0});
  }

  void lockedLayerRefusesNudges() {
    Canvas canvas(kDrawing);
    canvas.Run(Click({50, 20}));
    QVERIFY(canvas.doc.SetLayerFlag(canvas.doc.EditLayer(), true, nullptr));
    // The spy starts after the lock is set, and the steps are counted after both click and lock,
    // so the checks concern the key press alone.
    QSignalSpy refused(&canvas.view, &CNimloStudioView::LockedLayerRefused);
    const std::size_t steps = canvas.doc.History().StepCount();
    QTest::keyClick(&canvas.view, Qt::Key_Left);
    QCOMPARE(refused.count(), 1);
    QCOMPARE(canvas.Now(), kDrawing);
    QCOMPARE(canvas.doc.History().StepCount(), steps);
  }

  // The reach of a pick and of a handle stays in screen pixels: at 200 % the
  // same drags in drawing units need the mouse twice as far out.
  void worksAtEveryZoom() {
    Canvas canvas(kDrawing);
    // Zooming about the origin keeps it in the corner, so a screen position is simply twice the
    // drawing position.
    canvas.view.ZoomAbout(2.0, QPoint(0, 0));
    // (50, 20) in the drawing is (100, 40) on the screen.
    canvas.Run(Click({100, 46}));
    QCOMPARE(canvas.Picked(), (std::vector<bool>{true, false}));
    // The bottom right handle at (160, 160) on the screen, dragged 20 pixels: 10 units.
    canvas.Run(Drag({163, 157}, {183, 177}));
    // The press is 3 pixels off the handle on both axes, and only the drag counts: the corner goes
    // from 80 to 90 while the opposite corner (20, 20) stays fixed.
    QCOMPARE(canvas.Now()[0].back(), (CPoint{90, 90}));
    QCOMPARE(canvas.Now()[0].front(), (CPoint{20, 20}));
  }
};

// Widgets need an application object, which this macro creates.
QTEST_MAIN(TestTransformTool)
#include "TestTransformTool.moc"
