/*
 * Checks how a Bezier path, held as a flat point list with anchors at indices divisible by 3 and
 * control points between them, answers hit tests, marquee selection, dragging, deletion and
 * copying. The state under test is the point list, the list of selected indices and one grabbed
 * index, with -1 meaning no grab. Selecting and grabbing are separate steps, and the order
 * matters: a press or marquee sets the selection first, a grab may follow, and a drag then uses
 * both. Table-driven cases take their rows from the slot of the same name ending in _data.
 */
#include <QtTest>

#include <vector>

#include "model/CBezierPath.h"

using Points = std::vector<CPoint>;
using Indices = std::vector<std::int32_t>;
// QtTest passes column values through the meta-type system, so the non-Qt types used in addColumn
// and QFETCH are registered here.
Q_DECLARE_METATYPE(Points)
Q_DECLARE_METATYPE(Indices)
Q_DECLARE_METATYPE(CPoint)
Q_DECLARE_METATYPE(CRect)

namespace {

// Lists passed in keep the 3n+1 shape of a path: 1, 4, 7 or 16 points in the cases below.
CBezierPath MakePath(const Points& points) { return CBezierPath::FromPoints(points); }

// A0 c1 c2 A3 c4 c5 A6 along the x axis, ten pixels apart.
const Points kTwoSegments{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}};

}  // namespace

// QtTest runs each private slot as a test, except the _data ones, which supply rows. The class has
// no fields and every test builds its own path, so no test relies on another having run.
class TestBezierPath : public QObject {
  Q_OBJECT

 private slots:
  // The hit area is a square, with each axis judged on its own and 4 px still inside. (104, 104)
  // hits although it is about 5.7 px away diagonally, while (105, 100) misses.
  void hitSquare_data() {
    QTest::addColumn<CPoint>("mouse");
    QTest::addColumn<bool>("hit");
    QTest::newRow("on the point") << CPoint{100, 100} << true;
    QTest::newRow("4 px on both axes") << CPoint{104, 104} << true;
    QTest::newRow("-4 px on both axes") << CPoint{96, 96} << true;
    QTest::newRow("5 px right") << CPoint{105, 100} << false;
    QTest::newRow("5 px up") << CPoint{100, 95} << false;
    QTest::newRow("4 px right, 5 px down") << CPoint{104, 105} << false;
  }

  void hitSquare() {
    QFETCH(CPoint, mouse);
    QFETCH(bool, hit);
    CBezierPath path(CPoint{100, 100});
    QCOMPARE(path.SelectPointAt(mouse.x, mouse.y), hit);
    QCOMPARE(path.m_grabbed, hit ? 0 : -1);
    path.HitAnchor(mouse.x, mouse.y);
    QCOMPARE(path.IsAnchorGrabbed(), hit);
  }

  // In wrapping 32-bit arithmetic INT32_MIN - INT32_MAX gives 1 and INT32_MAX - INT32_MIN gives
  // -1, so the two farthest corners would look one pixel apart and count as a hit. The distance
  // therefore has to be computed in a wider type or without subtracting directly.
  void hitTestDoesNotOverflow() {
    CBezierPath path(CPoint{INT32_MAX, INT32_MIN});
    QVERIFY(!path.SelectPointAt(INT32_MIN, INT32_MAX));
    QVERIFY(path.SelectPointAt(INT32_MAX - 4, INT32_MIN + 4));
  }

  // SelectPointAt takes the lowest index under the mouse; HitAnchor only anchors.
  void pointOrder_data() {
    QTest::addColumn<Points>("points");
    QTest::addColumn<CPoint>("mouse");
    QTest::addColumn<std::int32_t>("selected");
    QTest::addColumn<std::int32_t>("anchor");
    QTest::newRow("incoming control on its anchor wins")
        << Points{{0, 0}, {10, 0}, {50, 0}, {50, 0}} << CPoint{50, 0} << 2 << 3;
    QTest::newRow("anchor wins over its outgoing control")
        << Points{{0, 0}, {10, 0}, {20, 0}, {50, 0}, {50, 0}, {70, 0}, {90, 0}} << CPoint{50, 0} << 3 << 3;
    // The mouse is one pixel off the control at index 1. SelectPointAt grabs that index, and
    // HitAnchor must then put the grab back to -1 rather than leave it.
    QTest::newRow("control alone is selected but never grabbed as anchor")
        << Points{{0, 0}, {40, 40}, {20, 0}, {60, 0}} << CPoint{41, 39} << 1 << -1;
  }

  void pointOrder() {
    QFETCH(Points, points);
    QFETCH(CPoint, mouse);
    QFETCH(std::int32_t, selected);
    QFETCH(std::int32_t, anchor);
    CBezierPath path = MakePath(points);
    QVERIFY(path.SelectPointAt(mouse.x, mouse.y));
    QCOMPARE(path.m_selected, Indices{selected});
    QCOMPARE(path.m_grabbed, selected);

    path.HitAnchor(mouse.x, mouse.y);
    QCOMPARE(path.m_grabbed, anchor);
    QCOMPARE(path.m_selected, Indices{selected});  // HitAnchor leaves the selection alone
  }

  // The first call hits the anchor at index 3, so the second one has a real selection and grab to
  // clear.
  void selectPointOnEmptySpaceClears() {
    CBezierPath path = MakePath(kTwoSegments);
    QVERIFY(path.SelectPointAt(30, 0));
    QVERIFY(!path.SelectPointAt(30, 50));
    QVERIFY(path.m_selected.empty());
    QCOMPARE(path.m_grabbed, -1);
  }

  void marquee_data() {
    QTest::addColumn<CRect>("rect");
    QTest::addColumn<Indices>("selected");
    // Anchors at index 0: (1,1)  3: (9,9)  6: (0,5)  9: (5,0)  12: (10,5)  15: (5,10)
    QTest::newRow("0,0 to 10,10 keeps 1..9") << CRect{0, 0, 10, 10} << Indices{0, 3};
    // Corners may come in any order, so a marquee dragged up or to the left selects the same
    // anchors.
    QTest::newRow("reversed corners") << CRect{10, 10, 0, 0} << Indices{0, 3};
    QTest::newRow("mixed corners") << CRect{10, 0, 0, 10} << Indices{0, 3};
    // Points at 10 lie inside 0..11 yet stay out. Integer halving explains the expected result: 11
    // / 2 = 5, and less than 5 away from centre 5 is again 1..9.
    QTest::newRow("odd extent leaves the last row out") << CRect{0, 0, 11, 11} << Indices{0, 3};
    // Here the half extent is 6 around centre 4, which covers x from -1 to 9, so (0, 5) comes in.
    // The y range is unchanged, so (5, 0) stays out.
    QTest::newRow("wider box takes the left border") << CRect{-2, 0, 10, 10} << Indices{0, 3, 6};
    QTest::newRow("height 0") << CRect{-20, 5, 20, 5} << Indices{};
    QTest::newRow("height 1") << CRect{-20, 5, 20, 6} << Indices{};
    QTest::newRow("far away") << CRect{100, 100, 200, 200} << Indices{};
  }

  void marquee() {
    QFETCH(CRect, rect);
    QFETCH(Indices, selected);
    const CPoint c{50, 50};
    CBezierPath path = MakePath(
        {{1, 1}, c, c, {9, 9}, c, c, {0, 5}, c, c, {5, 0}, c, c, {10, 5}, c, c, {5, 10}});
    // The bogus index shows that the marquee replaces the old selection, even when it finds
    // nothing and returns false.
    path.m_selected = {99};
    QCOMPARE(path.SelectAnchorsInRect(rect), !selected.empty());
    QCOMPARE(path.m_selected, selected);
  }

  // The rectangle covers all three anchors, so only the grab can be what stops the marquee. It
  // must return false and leave the selection as it was.
  void marqueeWithGrabbedPointKeepsSelection() {
    CBezierPath path = MakePath(kTwoSegments);
    path.m_selected = {6};
    path.SetGrabbed(0);
    QVERIFY(!path.SelectAnchorsInRect(CRect{-10, -10, 100, 100}));
    QCOMPARE(path.m_selected, Indices{6});
  }

  // The grabbed point ends exactly on the mouse, without keeping the offset of the press. For the
  // inner anchor, pressed at (31, 1) and dragged to (30, 10), the shift is taken from the anchor
  // at (30, 0), giving (0, 10), and points 2, 3 and 4 all move by it. The result is false when
  // nothing changes position.
  void dragSelectedPoint_data() {
    QTest::addColumn<CPoint>("press");
    QTest::addColumn<CPoint>("mouse");
    QTest::addColumn<Points>("expected");
    QTest::addColumn<bool>("moved");
    QTest::newRow("control point lands on the mouse") << CPoint{12, 2} << CPoint{13, 7}
        << Points{{0, 0}, {13, 7}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}} << true;
    QTest::newRow("first anchor takes its outgoing control") << CPoint{0, 0} << CPoint{5, 5}
        << Points{{5, 5}, {15, 5}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}} << true;
    QTest::newRow("last anchor takes its incoming control") << CPoint{60, 0} << CPoint{62, 3}
        << Points{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {52, 3}, {62, 3}} << true;
    QTest::newRow("inner anchor takes both") << CPoint{31, 1} << CPoint{30, 10}
        << Points{{0, 0}, {10, 0}, {20, 10}, {30, 10}, {40, 10}, {50, 0}, {60, 0}} << true;
    QTest::newRow("control point already under the mouse") << CPoint{12, 2} << CPoint{10, 0}
        << kTwoSegments << false;
    QTest::newRow("anchor held where it is") << CPoint{31, 1} << CPoint{30, 0} << kTwoSegments << false;
  }

  void dragSelectedPoint() {
    QFETCH(CPoint, press);
    QFETCH(CPoint, mouse);
    QFETCH(Points, expected);
    QFETCH(bool, moved);
    CBezierPath path = MakePath(kTwoSegments);
    QVERIFY(path.SelectPointAt(press.x, press.y));
    QCOMPARE(path.DragSelection(mouse.x, mouse.y), moved);
    QCOMPARE(path.m_points, expected);
  }

  // The shift is the mouse position minus the grabbed anchor. A0 is grabbed but not selected, so
  // it stays at (0, 0) and each call adds (1, 0) again: A6 goes from 60 to 62 and its control from
  // 50 to 52. The marquee has to come before HitAnchor, since a grab blocks it.
  void dragWithUnselectedGrabMovesByWholeDistanceEachTime() {
    CBezierPath path = MakePath(kTwoSegments);
    QVERIFY(path.SelectAnchorsInRect(CRect{50, -10, 70, 10}));  // selects A6
    path.HitAnchor(0, 0);                                        // grabs A0
    QVERIFY(path.DragSelection(1, 0));
    QVERIFY(path.DragSelection(1, 0));
    // The extra parentheses keep the preprocessor from splitting the braced value at its comma
    // into separate macro arguments.
    QCOMPARE(path.m_points[0], (CPoint{0, 0}));
    QCOMPARE(path.m_points[5], (CPoint{52, 0}));
    QCOMPARE(path.m_points[6], (CPoint{62, 0}));
  }

  // A grabbed anchor outside the selection shifts the selection again on every
  // move; however long that goes on, coordinates stay within the stored range.
  void runawayDragStaysInRange() {
    CBezierPath path = MakePath(kTwoSegments);
    QVERIFY(path.SelectAnchorsInRect(CRect{50, -10, 70, 10}));  // selects A6
    path.HitAnchor(0, 0);                                        // grabs A0
    // The very first step would already overflow 32 bits, as 60 + INT32_MAX does not fit. The
    // repeats check that adding to an already pinned coordinate is held too.
    for (int i = 0; i < 3; ++i) path.DragSelection(INT32_MAX, INT32_MIN);
    QCOMPARE(path.m_points[6], (CPoint{CBezierPath::kMaxCoordinate, -CBezierPath::kMaxCoordinate}));
    QCOMPARE(path.m_points[5], (CPoint{CBezierPath::kMaxCoordinate, -CBezierPath::kMaxCoordinate}));
    QCOMPARE(path.m_points[0], (CPoint{0, 0}));
  }

  // A selected control point follows the mouse itself; it is pinned too.
  void controlPointDragStaysInRange() {
    CBezierPath path = MakePath(kTwoSegments);
    QVERIFY(path.SelectPointAt(path.m_points[1].x, path.m_points[1].y));
    QVERIFY(path.DragSelection(INT32_MIN, INT32_MAX));
    QCOMPARE(path.m_points[1], (CPoint{-CBezierPath::kMaxCoordinate, CBezierPath::kMaxCoordinate}));
  }

  void dragIgnoresStaleIndices() {
    CBezierPath path = MakePath(kTwoSegments);
    // The path has indices 0 to 6. Since -3 % 3 is 0, a divisibility test alone would take -3 for
    // an anchor, so the range has to be checked as well.
    path.m_selected = {-3, 40, 3};
    path.SetGrabbed(3);
    QVERIFY(path.DragSelection(30, 5));
    QCOMPARE(path.m_points[3], (CPoint{30, 5}));
    path.SetGrabbed(7);  // beyond the list: counts as none
    QVERIFY(!path.DragSelection(0, 0));
    QCOMPARE(path.m_points[3], (CPoint{30, 5}));
    path.m_selected = {-3, 40};  // a grab but nothing valid selected moves nothing
    path.SetGrabbed(3);
    QVERIFY(!path.DragSelection(0, 0));
    QCOMPARE(path.m_points[3], (CPoint{30, 5}));
  }

  void deleteAnchor_data() {
    QTest::addColumn<Points>("points");
    QTest::addColumn<CPoint>("mouse");
    QTest::addColumn<bool>("result");
    QTest::addColumn<Points>("expected");
    const Points& p = kTwoSegments;
    QTest::newRow("first anchor") << p << CPoint{0, 0} << false << Points{p[3], p[4], p[5], p[6]};
    QTest::newRow("last anchor") << p << CPoint{60, 0} << false << Points{p[0], p[1], p[2], p[3]};
    // Removing an inner anchor also removes the controls on both sides of it, indices 2, 3 and 4.
    // The outer controls 1 and 5 then shape the merged segment, and the list keeps its 3n+1
    // length.
    QTest::newRow("inner anchor merges the segments") << p << CPoint{30, 0} << false
                                                       << Points{p[0], p[1], p[5], p[6]};
    QTest::newRow("control point is not deleted") << p << CPoint{10, 0} << false << p;
    QTest::newRow("miss") << p << CPoint{30, 30} << false << p;
    // A sole point under the mouse is kept and reported with true; the other rows expect false,
    // whether or not something was deleted.
    QTest::newRow("only point stays") << Points{{7, 7}} << CPoint{8, 8} << true << Points{{7, 7}};
    const Points closed{{0, 0}, {10, 0}, {20, 0}, {30, 30}, {20, 10}, {10, 10}, {1, 1}};
    // Both ends are within 4 px of the mouse. Dropping the first leaves indices 3 to 6, and
    // dropping the last then leaves only index 3.
    QTest::newRow("first and last under the mouse in one call")
        << closed << CPoint{0, 0} << false << Points{closed[3]};
    QTest::newRow("one segment loses an anchor") << Points{{0, 0}, {1, 0}, {2, 0}, {30, 0}} << CPoint{30, 0}
                                                 << false << Points{{0, 0}};
  }

  void deleteAnchor() {
    QFETCH(Points, points);
    QFETCH(CPoint, mouse);
    QFETCH(bool, result);
    QFETCH(Points, expected);
    CBezierPath path = MakePath(points);
    // Both are set beforehand to show that the call clears the selection even on a miss but leaves
    // the grabbed index alone.
    path.m_selected = {0};
    path.SetGrabbed(0);
    QCOMPARE(path.DeleteAnchorAt(mouse.x, mouse.y), result);
    QCOMPARE(path.m_points, expected);
    QVERIFY(path.m_selected.empty());
    QCOMPARE(path.m_grabbed, 0);
  }

  // Collapsing empties a path that is down to its single point; a path with a full segment is left
  // untouched.
  void collapse_data() {
    QTest::addColumn<Points>("points");
    QTest::addColumn<bool>("collapsed");
    QTest::addColumn<int>("remaining");
    QTest::newRow("one point") << Points{{3, 4}} << true << 0;
    QTest::newRow("one segment") << Points{{0, 0}, {1, 1}, {2, 2}, {3, 3}} << false << 4;
  }

  void collapse() {
    QFETCH(Points, points);
    QFETCH(bool, collapsed);
    QFETCH(int, remaining);
    CBezierPath path = MakePath(points);
    QCOMPARE(path.CollapseIfSinglePoint(), collapsed);
    QCOMPARE(static_cast<int>(path.m_points.size()), remaining);
  }

  void appendSegmentAddsThreePointsInOrder() {
    CBezierPath path(CPoint{1, 2});
    path.AppendSegment({3, 4}, {5, 6}, {7, 8});
    QCOMPARE(path.m_points, (Points{{1, 2}, {3, 4}, {5, 6}, {7, 8}}));
    QCOMPARE(path.LastPoint(), (CPoint{7, 8}));
  }

  // A newly constructed path starts with no grab, while an assigned one keeps its own. The source
  // grabs index 3 and the targets 0, so a result of 0 rules out both copying the grab and
  // resetting it to -1.
  void copiesNeverTakeTheGrab() {
    CBezierPath source = MakePath(kTwoSegments);
    QVERIFY(source.SelectPointAt(30, 0));

    const CBezierPath copy(source);
    QCOMPARE(copy.m_points, source.m_points);
    QCOMPARE(copy.m_selected, source.m_selected);
    QCOMPARE(copy.m_grabbed, -1);

    CBezierPath target(CPoint{0, 0});
    target.SetGrabbed(0);
    target = source;
    QCOMPARE(target.m_points, source.m_points);
    QCOMPARE(target.m_selected, source.m_selected);
    QCOMPARE(target.m_grabbed, 0);

    CBezierPath other(CPoint{0, 0});
    other.SetGrabbed(0);
    other = CBezierPath(source);
    QCOMPARE(other.m_grabbed, 0);
    // The source is moved from last because the earlier checks still read it.
    const CBezierPath moved(std::move(source));
    QCOMPARE(moved.m_grabbed, -1);
    QCOMPARE(moved.m_selected, Indices{3});
  }
};

// Supplies a main function without GUI support, so the tests need no display. The moc output is
// included below because the Q_OBJECT class is defined in a source file rather than a header.
QTEST_GUILESS_MAIN(TestBezierPath)
#include "TestBezierPath.moc"
