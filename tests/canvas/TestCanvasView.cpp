/*
 * Drives a canvas view with mouse events and direct calls, then checks what is left in the view
 * and its document: points, selections, current path, marquee and modified flag. Tests of the
 * tools put paths straight into a fresh document, choose a tool, send input to the viewport and
 * compare. Repaints are counted by an event filter, and since they are requested now and delivered
 * later, events must be processed before a count means anything. Further tests compare rendered
 * pixels, scroll bar settings and the lines of a paint log.
 */
#include <QtTest>

#include <QPainter>
#include <QScopeGuard>
#include <QScrollBar>

#include <memory>
#include <vector>

#include "canvas/CNimloStudioView.h"
#include "canvas/navigation/CanvasNavigation.h"
#include "canvas/navigation/ScrollSpan.h"
#include "model/CNimloStudioDoc.h"
#include "CanvasPixels.h"
#include "RenderCanvas.h"

using Points = std::vector<CPoint>;
using Indices = std::vector<std::int32_t>;
Q_DECLARE_METATYPE(Points)
Q_DECLARE_METATYPE(Indices)
Q_DECLARE_METATYPE(CPoint)
Q_DECLARE_METATYPE(CRect)
Q_DECLARE_METATYPE(ToolMode)

namespace {

// Counts the paints of the canvas, to tell which input asks for one.
class PaintCounter : public QObject {
 public:
  // Grows for the canvas's whole life and is never reset, so tests note a value first and compare
  // with it later.
  int m_paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++m_paints;
    // Returning false passes the event on, so the canvas still paints as usual.
    return false;
  }
};

// A document with a canvas view attached and shown, as the application sets it up.
struct Canvas {
  // Members are destroyed in reverse order, so the view goes before the document it is attached
  // to.
  CNimloStudioDoc doc;
  CNimloStudioView view;
  PaintCounter counter;

  explicit Canvas(QSize size = QSize(300, 200)) {
    doc.OnNewDocument();
    doc.AddView(&view);
    view.OnInitialUpdate();
    view.resize(size);
    view.show();
    // Paint events of a scroll area's content arrive at its viewport, so the filter sits there and
    // not on the view. It is installed after show(), and paints still pending from the showing may
    // be counted.
    view.viewport()->installEventFilter(&counter);
  }

  QWidget* Surface() { return view.viewport(); }
  // Positions are viewport pixels. They equal drawing coordinates in these tests until the view is
  // scrolled.
  void Press(CPoint p) { QTest::mousePress(Surface(), Qt::LeftButton, {}, QPoint(p.x, p.y)); }
  void Move(CPoint p) { QTest::mouseMove(Surface(), QPoint(p.x, p.y)); }
  void Release(CPoint p) { QTest::mouseRelease(Surface(), Qt::LeftButton, {}, QPoint(p.x, p.y)); }
  void Click(CPoint p) { QTest::mouseClick(Surface(), Qt::LeftButton, {}, QPoint(p.x, p.y)); }
  // Makes a single move, straight to the end point, and releases there.
  void Drag(CPoint from, CPoint to) {
    Press(from);
    Move(to);
    Release(to);
  }

  // Paints that the input so far has asked for.
  int PaintsAfterPendingInput() {
    // Requested repaints wait in the event queue, so it is emptied before the count is read. The
    // second pass picks up what handling the first one posted.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return counter.m_paints;
  }

  // Appends to the list directly, so the document is not marked modified, no path becomes current
  // and no repaint is requested. Tests set the current path themselves where they need one.
  void AddPath(const Points& points) { doc.m_paths.push_back(CBezierPath::FromPoints(points)); }
};

// A0 c1 c2 A3 c4 c5 A6 along y = 20, ten pixels apart from x = 20.
const Points kRow{{20, 20}, {30, 20}, {40, 20}, {50, 20}, {60, 20}, {70, 20}, {80, 20}};

// Works on a copy, so the shared row stays as it is; shifting it by (0, 50) puts its first anchor
// at (20, 70).
std::vector<CPoint> Shifted(const Points& points, CPoint by) {
  Points out = points;
  for (CPoint& p : out) p += by;
  return out;
}

}  // namespace

// Besides sending input, the tests set public members such as the tool, the marquee and the
// selections directly, to start from an exact state.
class TestCanvasView : public QObject {
  Q_OBJECT

 private slots:
  void penStartsAPathThenExtendsIt_data() {
    QTest::addColumn<CPoint>("first");
    QTest::addColumn<CPoint>("second");
    QTest::addColumn<Points>("expected");
    QTest::newRow("down and right") << CPoint{30, 30} << CPoint{60, 90}
                                    << Points{{30, 30}, {40, 50}, {50, 70}, {60, 90}};
    // The thirds are 50.67 and 51.33 across and 40.33 and 40.67 down. Dropping the fractions gives
    // (50, 40) and (51, 40), where rounding would give (51, 40) and (51, 41).
    QTest::newRow("thirds truncated") << CPoint{50, 40} << CPoint{52, 41}
                                      << Points{{50, 40}, {50, 40}, {51, 40}, {52, 41}};
  }

  void penStartsAPathThenExtendsIt() {
    QFETCH(CPoint, first);
    QFETCH(CPoint, second);
    QFETCH(Points, expected);
    Canvas canvas;
    canvas.AddPath(kRow);
    canvas.doc.OnToolPen();
    // With one path in the list, index 1 is one past the end: choosing the pen creates nothing,
    // and the first click fills that place.
    QCOMPARE(canvas.doc.m_currentPath, 1);

    canvas.Click(first);
    QCOMPARE(canvas.doc.PathCount(), 2);
    // A path just begun holds a lone anchor; the second click adds three points, two controls and
    // an anchor.
    QCOMPARE(canvas.doc.m_paths[1].m_points, Points{first});
    QCOMPARE(canvas.doc.m_currentPath, 1);
    QVERIFY(canvas.doc.IsModified());

    canvas.Click(second);
    QCOMPARE(canvas.doc.PathCount(), 2);
    QCOMPARE(canvas.doc.m_paths[1].m_points, expected);
    QCOMPARE(canvas.doc.m_paths[0].m_points, kRow);
  }

  // Presses arrive in view coordinates, which may lie beyond the range a
  // drawing can be saved with; the pen pins them as dragging does.
  void penPressFarOutsideStaysInRange_data() {
    constexpr std::int32_t kMax = CBezierPath::kMaxCoordinate;
    QTest::addColumn<CPoint>("press");
    QTest::addColumn<CPoint>("stored");
    QTest::newRow("beyond both maxima") << CPoint{INT32_MAX, 1'500'000'000} << CPoint{kMax, kMax};
    QTest::newRow("beyond both minima") << CPoint{INT32_MIN, -1'000'000'001} << CPoint{-kMax, -kMax};
    QTest::newRow("on the limits") << CPoint{kMax, -kMax} << CPoint{kMax, -kMax};
    // Each axis is pinned by itself, so the 12 within range survives.
    QTest::newRow("one axis out") << CPoint{12, -2'000'000'000} << CPoint{12, -kMax};
  }

  void penPressFarOutsideStaysInRange() {
    QFETCH(CPoint, press);
    QFETCH(CPoint, stored);
    Canvas canvas;
    canvas.doc.OnToolPen();
    // Two clicks at one spot make a segment of no length, so all four points should equal the
    // pinned press. The handlers are called directly, without a Qt mouse event.
    for (int i = 0; i < 2; ++i) {
      canvas.view.OnLButtonDown(0, press);
      canvas.view.OnLButtonUp(0, press);
    }
    const Points& points = canvas.doc.m_paths.at(0).m_points;
    QCOMPARE(points.size(), std::size_t{4});
    for (const CPoint& p : points) QCOMPARE(p, stored);

    QTemporaryDir folder;
    // Saving must succeed with coordinates at the limit. The temporary folder removes itself at
    // the end of the test.
    QVERIFY(canvas.doc.OnSaveDocument(folder.filePath(QStringLiteral("far.nmlf")).toStdString()).Ok());
  }

  void addAnchorPenExtendsTheCurrentPath() {
    Canvas canvas;
    canvas.AddPath(kRow);
    canvas.AddPath(Shifted(kRow, {0, 50}));
    // The earlier path is made current, so a pen that extended the last path in the list would
    // fail here.
    canvas.doc.m_currentPath = 0;
    canvas.doc.OnToolAddAnchor();
    canvas.Click({110, 20});
    QCOMPARE(canvas.doc.PathCount(), 2);
    // Seven points and one more segment of three.
    QCOMPARE(canvas.doc.m_paths[0].m_points.size(), std::size_t{10});
    QCOMPARE(canvas.doc.m_paths[0].LastPoint(), (CPoint{110, 20}));
    QVERIFY(canvas.doc.IsModified());
  }

  void addAnchorPenWithoutCurrentPathAddsNothing() {
    Canvas canvas;
    canvas.doc.OnToolAddAnchor();
    // Here -1 stands for no current path, unlike the ordinary pen's index one past the end.
    QCOMPARE(canvas.doc.m_currentPath, -1);
    const int paints = canvas.PaintsAfterPendingInput();
    canvas.Click({40, 40});
    QCOMPARE(canvas.doc.PathCount(), 0);
    QVERIFY(!canvas.doc.IsModified());
    // The repaint comes through the event loop, so this keeps processing events until the count
    // rises or the wait times out.
    QTRY_VERIFY(canvas.counter.m_paints > paints);  // it still repaints
  }

  void selectPressTakesTheEarlierPath_data() {
    QTest::addColumn<ToolMode>("tool");
    QTest::newRow("select") << TOOL_SELECT;
    QTest::newRow("direct select") << TOOL_DIRECT_SELECT;
  }

  void selectPressTakesTheEarlierPath() {
    QFETCH(ToolMode, tool);
    Canvas canvas;
    // Puts the wanted path at index 1, so a result of 0 by default would not pass.
    canvas.AddPath(Shifted(kRow, {0, 100}));  // out of reach
    canvas.AddPath(kRow);
    canvas.AddPath(Shifted(kRow, {2, 2}));
    canvas.doc.m_paths[2].m_selected = {6};
    // Set directly, so the tool commands cannot touch the selection prepared above.
    canvas.doc.m_tool = tool;

    // The press is one pixel off on both axes from (50, 20) and from (52, 22), so distance cannot
    // decide between the paths and their order must.
    canvas.Press({51, 21});  // A3 of both later paths is in reach
    QCOMPARE(canvas.doc.m_currentPath, 1);
    QCOMPARE(canvas.doc.m_paths[1].m_selected, Indices{3});
    QCOMPARE(canvas.doc.m_paths[1].m_grabbed, 3);
    QCOMPARE(canvas.doc.m_paths[2].m_selected, Indices{6});  // not asked
    canvas.Release({51, 21});
    QVERIFY(!canvas.doc.IsModified());  // selecting edits nothing
  }

  void selectPressOnEmptyCanvasClearsEverySelection() {
    Canvas canvas;
    canvas.AddPath(kRow);
    canvas.AddPath(Shifted(kRow, {0, 50}));
    canvas.doc.m_paths[0].m_selected = {0, 3};
    canvas.doc.m_paths[1].m_selected = {6};
    canvas.doc.m_currentPath = 1;
    canvas.doc.OnToolSelect();

    // Well away from both rows, which end at x = 80 and lie at y = 20 and y = 70.
    canvas.Click({200, 150});
    QVERIFY(canvas.doc.m_paths[0].m_selected.empty());
    QVERIFY(canvas.doc.m_paths[1].m_selected.empty());
    // A miss drops the selections but leaves the current path as it was.
    QCOMPARE(canvas.doc.m_currentPath, 1);
  }

  // Only a drag that moves a point edits the drawing.
  void selectDragMovesThePoint_data() {
    QTest::addColumn<CPoint>("press");
    QTest::addColumn<CPoint>("to");
    QTest::addColumn<Points>("expected");
    QTest::addColumn<bool>("modified");
    // The grabbed anchor is selected, so it ends right under the mouse.
    QTest::newRow("inner anchor with its handles") << CPoint{51, 21} << CPoint{51, 31}
        << Points{{20, 20}, {30, 20}, {41, 31}, {51, 31}, {61, 31}, {70, 20}, {80, 20}} << true;
    // A control point moves alone; the anchors around it stay.
    QTest::newRow("control point onto the mouse") << CPoint{31, 19} << CPoint{35, 45}
        << Points{{20, 20}, {35, 45}, {40, 20}, {50, 20}, {60, 20}, {70, 20}, {80, 20}} << true;
    QTest::newRow("back where it was") << CPoint{50, 20} << CPoint{50, 20} << kRow << false;
    QTest::newRow("nothing under the press") << CPoint{150, 150} << CPoint{160, 170} << kRow << false;
  }

  void selectDragMovesThePoint() {
    QFETCH(CPoint, press);
    QFETCH(CPoint, to);
    QFETCH(Points, expected);
    QFETCH(bool, modified);
    Canvas canvas;
    canvas.AddPath(kRow);
    canvas.doc.m_currentPath = 0;
    canvas.doc.OnToolDirectSelect();
    canvas.Drag(press, to);
    QCOMPARE(canvas.doc.m_paths[0].m_points, expected);
    QCOMPARE(canvas.doc.IsModified(), modified);
    QVERIFY(!canvas.view.m_dragging);
  }

  void firstRangePressAfterAToolCommandNeverGrabs() {
    Canvas canvas;
    canvas.AddPath(kRow);
    canvas.AddPath(Shifted(kRow, {0, 5}));
    canvas.doc.m_currentPath = 0;
    // A marquee is put in place first, so its absence below is the command's doing.
    canvas.view.m_marquee = CRect{0, 0, 100, 100};
    canvas.doc.OnToolRangeSelect();  // clears the marquee
    QCOMPARE(canvas.view.m_marquee, marquee::Absent());

    const int paints = canvas.PaintsAfterPendingInput();
    canvas.Press({50, 20});  // right on A3
    // With no marquee present, a press on an anchor begins a new marquee instead of grabbing the
    // point.
    QCOMPARE(canvas.doc.m_paths[0].m_grabbed, -1);
    // A marquee just begun has no extent: both corners are the press point.
    QCOMPARE(canvas.view.m_marquee, (CRect{50, 20, 50, 20}));
    QCOMPARE(canvas.PaintsAfterPendingInput(), paints);  // a range press alone does not repaint

    canvas.Move({85, 30});
    QCOMPARE(canvas.view.m_marquee, (CRect{50, 20, 85, 30}));
    QCOMPARE(canvas.doc.m_paths[0].m_points, kRow);
    canvas.Release({85, 30});
    // The press point lies on the marquee's top edge, so the pressed row is
    // outside; the release makes the path it caught current.
    QVERIFY(canvas.doc.m_paths[0].m_selected.empty());
    // The second row's A3, at (50, 25), lies on the marquee's left edge and is left out like the
    // points on the top edge; A6, at (80, 25), is inside.
    QCOMPARE(canvas.doc.m_paths[1].m_selected, Indices{6});
    QCOMPARE(canvas.doc.m_currentPath, 1);
    QVERIFY(!canvas.doc.IsModified());
  }

  void rangePressOnAnAnchorWithAMarqueeDragsTheSelection() {
    Canvas canvas;
    canvas.AddPath(kRow);
    canvas.doc.OnToolRangeSelect();
    // The anchors at x = 20 and x = 50 are inside, the one at 80 is not.
    canvas.Drag({10, 10}, {60, 40});  // selects A0 and A3
    QCOMPARE(canvas.doc.m_currentPath, 0);
    QCOMPARE(canvas.doc.m_paths[0].m_selected, (Indices{0, 3}));

    // Now that a marquee exists, the same kind of press grabs the anchor and the move drags the
    // whole selection.
    canvas.Press({50, 20});
    QCOMPARE(canvas.doc.m_paths[0].m_grabbed, 3);
    canvas.Move({55, 30});
    // Both selected anchors move by (5, 10) with their handles. The handle at (70, 20) belongs to
    // the unselected A6, so it stays.
    QCOMPARE(canvas.doc.m_paths[0].m_points,
             (Points{{25, 30}, {35, 30}, {45, 30}, {55, 30}, {65, 30}, {70, 20}, {80, 20}}));
    // The press replaced the old marquee with an empty one at its own position, and the drag does
    // not stretch it.
    QCOMPARE(canvas.view.m_marquee, (CRect{50, 20, 50, 20}));
    QVERIFY(canvas.doc.IsModified());
    canvas.Release({55, 30});
    QCOMPARE(canvas.doc.m_paths[0].m_selected, (Indices{0, 3}));  // a grab keeps the selection
  }

  void rangeReleaseSelectsAnchorsOfTheFirstPathCaught() {
    Canvas canvas;
    canvas.AddPath(Shifted(kRow, {0, 100}));
    canvas.AddPath(kRow);
    canvas.AddPath(Shifted(kRow, {0, 5}));
    canvas.doc.m_paths[2].m_selected = {6};
    canvas.doc.OnToolRangeSelect();
    // Covers A3 and A6 of both later paths, at y = 20 and y = 25, so which path is selected
    // depends on their order alone.
    canvas.Drag({45, 10}, {90, 30});
    QCOMPARE(canvas.doc.m_currentPath, 1);
    QCOMPARE(canvas.doc.m_paths[1].m_selected, (Indices{3, 6}));
    QVERIFY(canvas.doc.m_paths[0].m_selected.empty());
    // Had this path been searched too, its selection would have become 3 and 6.
    QCOMPARE(canvas.doc.m_paths[2].m_selected, Indices{6});  // not asked
    QCOMPARE(canvas.view.m_marquee, (CRect{45, 10, 90, 30}));  // stays shown
  }

  void deleteAnchor_data() {
    QTest::addColumn<CPoint>("click");
    QTest::addColumn<int>("paths");
    QTest::addColumn<std::int32_t>("current");
    QTest::addColumn<Points>("first");
    QTest::addColumn<bool>("modified");
    const Points segment{{20, 20}, {30, 20}, {40, 20}, {50, 20}};
    // Removing an end of a single segment leaves one point, so the whole path is removed. The
    // current index becomes 1, one past the single path left, and the second row moves to index 0.
    QTest::newRow("one point left: the path goes") << CPoint{50, 20} << 1 << 1 << Shifted(kRow, {0, 50}) << true;
    // Ten pixels above the second row and far below the first, so nothing is in reach.
    QTest::newRow("miss") << CPoint{35, 60} << 2 << 0 << segment << false;
  }

  void deleteAnchor() {
    QFETCH(CPoint, click);
    QFETCH(int, paths);
    QFETCH(std::int32_t, current);
    QFETCH(Points, first);
    QFETCH(bool, modified);
    Canvas canvas;
    canvas.AddPath({{20, 20}, {30, 20}, {40, 20}, {50, 20}});
    canvas.AddPath(Shifted(kRow, {0, 50}));
    canvas.doc.m_currentPath = 0;
    canvas.doc.OnToolDeleteAnchor();
    canvas.Click(click);
    QCOMPARE(canvas.doc.PathCount(), paths);
    QCOMPARE(canvas.doc.m_currentPath, current);
    QCOMPARE(canvas.doc.m_paths[0].m_points, first);
    QCOMPARE(canvas.doc.IsModified(), modified);
  }

  void deleteInnerAnchorMergesSegments() {
    Canvas canvas;
    canvas.AddPath(kRow);
    canvas.doc.m_currentPath = 0;
    canvas.doc.OnToolDeleteAnchor();
    canvas.Click({50, 20});
    // The anchor goes with its two handles, 7 points becoming 4. The outer handles, at 30 and 70,
    // now shape the merged segment.
    QCOMPARE(canvas.doc.m_paths[0].m_points, (Points{{20, 20}, {30, 20}, {70, 20}, {80, 20}}));
    QVERIFY(canvas.doc.IsModified());
  }

  void doubleClickMakesOnePenEdit() {
    Canvas canvas;
    canvas.doc.OnToolPen();
    canvas.Click({40, 40});
    // Qt reports the second press of a double click as its own event type, so it does not reach
    // the press handler.
    QTest::mouseDClick(canvas.Surface(), Qt::LeftButton, {}, QPoint(40, 40));
    QVERIFY(!canvas.view.m_dragging);  // the second press is not a press
    // This release has no press before it and must add no point.
    canvas.Release({40, 40});
    QCOMPARE(canvas.doc.PathCount(), 1);
    QCOMPARE(canvas.doc.m_paths[0].m_points, (Points{{40, 40}}));
  }

  void moveWithoutAButtonDoesNothing() {
    Canvas canvas;
    canvas.AddPath(kRow);
    canvas.doc.OnToolSelect();
    canvas.Click({50, 20});  // selects and grabs A3
    const int paints = canvas.PaintsAfterPendingInput();

    // Built by hand so that it states that no button is held. The anchor may still be marked as
    // grabbed from the click, so the button state has to stop the drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(90, 90), canvas.Surface()->mapToGlobal(QPointF(90, 90)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas.Surface(), &move);
    QCOMPARE(canvas.doc.m_paths[0].m_points, kRow);
    QCOMPARE(canvas.PaintsAfterPendingInput(), paints);
    QVERIFY(!canvas.doc.IsModified());
  }

  // A tool value outside the six only tracks the button and repaints on moves.
  void unknownToolEditsNothing() {
    Canvas canvas;
    canvas.AddPath(kRow);
    canvas.doc.m_currentPath = 0;
    // The enum is forced to a value that names no tool, to reach the paths where no tool's case
    // applies.
    canvas.doc.m_tool = static_cast<ToolMode>(9);
    canvas.Press({50, 20});
    QVERIFY(canvas.view.m_dragging);
    const int paints = canvas.PaintsAfterPendingInput();
    canvas.Move({70, 70});
    QTRY_VERIFY(canvas.counter.m_paints > paints);
    canvas.Release({70, 70});
    QVERIFY(!canvas.view.m_dragging);
    QCOMPARE(canvas.doc.m_paths[0].m_points, kRow);
    QVERIFY(canvas.doc.m_paths[0].m_selected.empty());
    QCOMPARE(canvas.view.m_marquee, marquee::Absent());
  }

  void updateClearsTheMarqueeOnHintZero_data() {
    QTest::addColumn<long>("hint");
    QTest::addColumn<CRect>("after");
    // The L suffix matters: the value's type must be exactly the column's, long.
    QTest::newRow("hint 0") << 0L << marquee::Absent();
    QTest::newRow("another hint") << 7L << CRect{1, 2, 3, 4};
  }

  void updateClearsTheMarqueeOnHintZero() {
    QFETCH(long, hint);
    QFETCH(CRect, after);
    Canvas canvas;
    canvas.view.m_marquee = CRect{1, 2, 3, 4};
    const int paints = canvas.PaintsAfterPendingInput();
    canvas.doc.UpdateAllViews(nullptr, hint, nullptr);
    QCOMPARE(canvas.view.m_marquee, after);
    // Both rows expect a repaint; the hint decides only about the marquee.
    QTRY_VERIFY(canvas.counter.m_paints > paints);
  }

  // The window shows exactly the painter's picture of the drawing.
  void viewShowsTheRenderedDrawing() {
    Canvas canvas;
    canvas.doc.OnToolPen();
    for (const CPoint p : {CPoint{30, 150}, CPoint{120, 40}, CPoint{250, 160}}) canvas.Click(p);
    // Placed directly, so the picture compared includes a marquee as well as the path.
    canvas.view.m_marquee = CRect{200, 20, 280, 60};

    // Both images need the same pixel format for the comparison to be about the picture alone.
    const QImage shown = canvas.Surface()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage expected =
        RenderCanvas(canvas.Surface()->size(), canvas.doc.m_paths, canvas.doc.m_currentPath, canvas.view.m_marquee);
    QCOMPARE(shown, expected);
    // Two pixels left of the anchor at (30, 150). Without this check, two equally blank images
    // would pass.
    QCOMPARE(canvas_pixels::At(shown, 28, 150), canvas_pixels::Name(canvas_style::kHandle));  // first anchor's square
  }

  void zeroSizedViewPaintsNothing() {
    // From here on any Qt warning fails the test, such as one from painting on an empty surface.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    Canvas canvas(QSize(0, 0));
    canvas.AddPath(kRow);
    canvas.doc.m_currentPath = 0;
    QVERIFY(canvas.Surface()->size().isEmpty());
    // The target has room although the view has none, so anything drawn would show on the red.
    QImage target(10, 10, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::red);
    {
      // The inner block ends the painter before the image is read.
      QPainter painter(&target);
      canvas.view.OnDraw(painter);
    }
    QCOMPARE(target.pixel(5, 5), QColor(Qt::red).rgba());
  }

  // A bar over content 100 pixels long, seen from its start, as the view
  // sets it: it reaches as far as leaves the viewport at the content's end,
  // pages by a viewport (at least a pixel) and steps by a line.
  void scrollBarOverContent_data() {
    QTest::addColumn<int>("viewport");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("pageStep");
    QTest::newRow("half the extent") << 50 << 50 << 50;
    QTest::newRow("fits exactly") << 100 << 0 << 100;
    QTest::newRow("larger than the extent") << 400 << 0 << 400;
    // The bar can reach the full 100, and the page step is held at 1 because a viewport of 0 would
    // otherwise give a step of 0.
    QTest::newRow("no room") << 0 << 100 << 1;
  }

  void scrollBarOverContent() {
    QFETCH(int, viewport);
    QFETCH(int, maximum);
    QFETCH(int, pageStep);
    // The last content pixel is given inclusively: 0 to 99 is 100 pixels. A viewport of 50 thus
    // leaves a maximum of 50, and one of 400 leaves 0 rather than -300.
    const ScrollSpan span = ScrollSpan::Covering(0, 99, 0, viewport);
    const ScrollBarSetting bar = ScrollBarSetting::For(span, 0, viewport, canvas_navigation::kScrollLine);
    QCOMPARE(bar, (ScrollBarSetting{0, maximum, 0, pageStep, canvas_navigation::kScrollLine, 1}));
  }

  // The bars reach a drawing larger than the pane; scrolling moves the
  // picture, and clicks land where the picture shows the drawing.
  void scrollingMovesPictureAndClicksTogether() {
    Canvas canvas(QSize(70, 70));
    canvas.AddPath({{10, 10}, {60, 10}, {100, 10}, {140, 10}});
    canvas.doc.m_currentPath = 0;
    // The path was added behind the document's back, so the view is told by hand to work out its
    // bars again.
    canvas.view.OnUpdate(nullptr, 1, nullptr);
    QScrollBar* bar = canvas.view.horizontalScrollBar();
    QVERIFY(bar->maximum() > 0);
    const QImage before = canvas.Surface()->grab().toImage();

    bar->setValue(bar->maximum());
    const int shift = bar->value();
    QCOMPARE(canvas.view.View().PlaceX(), shift);
    const QImage after = canvas.Surface()->grab().toImage();
    const int width = canvas.Surface()->width();
    const int height = canvas.Surface()->height();
    // Makes sure the last anchor, at x = 140, is in view once scrolled, or the drag below could
    // not reach it.
    QVERIFY(140 - shift < width);
    // Scrolling by shift moves old column shift + i to column i, so the comparison covers the
    // columns that both pictures contain.
    QCOMPARE(after.copy(0, 0, width - shift, height), before.copy(shift, 0, width - shift, height));
    canvas.doc.OnToolSelect();
    // The press is given in viewport pixels, so the shift is taken off. The view must add it back
    // for the anchor to be found at 140.
    canvas.Drag({140 - shift, 10}, {140 - shift, 30});
    QCOMPARE(canvas.doc.m_paths[0].LastPoint(), (CPoint{140, 30}));
  }

  void largePaneHasNoScrollBars() {
    Canvas canvas(QSize(300, 200));
    QCOMPARE(canvas.view.horizontalScrollBar()->maximum(), 0);
    QCOMPARE(canvas.view.verticalScrollBar()->maximum(), 0);
  }

  // NIMLO_PAINT_LOG names a file that gets a line per paint, the wall-clock
  // microseconds when it ended and the area, for timing the window from
  // outside; unset, nothing is written.
  void paintLogHasALinePerPaintWhenAsked() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("paints.log"));
    // A null result means the variable was not set, which differs from set but empty; restoring
    // depends on that difference.
    const QByteArray outer = qgetenv("NIMLO_PAINT_LOG");
    // Put back as found, however the test ends.
    const auto restore = qScopeGuard([&outer] {
      if (outer.isNull()) {
        qunsetenv("NIMLO_PAINT_LOG");
      } else {
        qputenv("NIMLO_PAINT_LOG", outer);
      }
    });
    // Set before the canvas is created, so the name is there from its first paint.
    qputenv("NIMLO_PAINT_LOG", QFile::encodeName(path));
    qint64 start = 0;
    qint64 end = 0;
    QRect whole;
    {
      Canvas canvas;
      QVERIFY(QTest::qWaitForWindowExposed(&canvas.view));
      // Delivers paints still waiting from the showing, so that the two repaints below end up as
      // the log's last lines.
      QCoreApplication::processEvents();
      whole = canvas.Surface()->rect();
      // The clock gives whole milliseconds, while the log has microseconds. The start is therefore
      // cut down and the end below raised by one millisecond: paints at 5.7 ms fall between 5000
      // and 6000.
      start = QDateTime::currentMSecsSinceEpoch() * 1000;
      // Unlike update(), repaint() paints before it returns, so these calls are two separate
      // paints and are not merged.
      canvas.Surface()->repaint();
      canvas.Surface()->repaint(QRect(10, 20, 30, 40));
      end = (QDateTime::currentMSecsSinceEpoch() + 1) * 1000;
    }
    QFile log(path);
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Trimming first removes the final newline, which would otherwise add an empty last item.
    const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
    // The paints of the window's showing come first; the last two are the repaints.
    QVERIFY(lines.size() >= 2);
    const QList<QByteArray> first = lines[lines.size() - 2].split(' ');
    const QList<QByteArray> second = lines.back().split(' ');
    // Five fields, the time and then the area's x, y, width and height; checking the count first
    // keeps the indexing below in range.
    QCOMPARE(first.size(), 5);
    QCOMPARE(second.size(), 5);
    const auto areaOf = [](const QList<QByteArray>& fields) {
      return QRect(fields[1].toInt(), fields[2].toInt(), fields[3].toInt(), fields[4].toInt());
    };
    QCOMPARE(areaOf(first), whole);
    QCOMPARE(areaOf(second), QRect(10, 20, 30, 40));
    const qint64 firstTime = first[0].toLongLong();
    const qint64 secondTime = second[0].toLongLong();
    QVERIFY(start <= firstTime);
    // Equal times are allowed, since both paints may end within the same microsecond.
    QVERIFY(firstTime <= secondTime);
    QVERIFY(secondTime <= end);
  }
};

QTEST_MAIN(TestCanvasView)
#include "TestCanvasView.moc"
