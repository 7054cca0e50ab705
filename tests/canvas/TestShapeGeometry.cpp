/*
 * Checks with literal numbers how a mouse drag becomes a box, and how a box becomes the closed
 * chain of points of an ellipse or a rectangle. The table-driven tests read rows filled in by the
 * slot of the same name ending in _data, which QtTest runs first. Results are whole units, so the
 * expected values fix the rounding and the clamping as well as the shape.
 */
#include <QtTest>

#include <vector>

#include "canvas/tools/ShapeGeometry.h"
#include "model/CBezierPath.h"

using Points = std::vector<CPoint>;
// addColumn and QFETCH carry values through QVariant, which needs these declarations for the
// project's own types.
Q_DECLARE_METATYPE(CPoint)
Q_DECLARE_METATYPE(CRect)
Q_DECLARE_METATYPE(Points)

class TestShapeGeometry : public QObject {
  Q_OBJECT

 private slots:
  void dragBox_data() {
    constexpr std::int32_t kMax = CBezierPath::kMaxCoordinate;
    QTest::addColumn<CPoint>("press");
    QTest::addColumn<CPoint>("now");
    QTest::addColumn<bool>("square");
    QTest::addColumn<bool>("fromCentre");
    QTest::addColumn<CRect>("box");
    QTest::newRow("corner to corner") << CPoint{10, 20} << CPoint{40, 35} << false << false << CRect{10, 20, 40, 35};
    QTest::newRow("dragged up and left") << CPoint{40, 35} << CPoint{10, 20} << false << false << CRect{10, 20, 40, 35};
    // The drag is 30 across and 10 down, so the side is 30 and the bottom lands on 20 + 30 = 50.
    QTest::newRow("square grows the shorter side")
        << CPoint{10, 20} << CPoint{40, 30} << true << false << CRect{10, 20, 40, 50};
    QTest::newRow("square toward the mouse") << CPoint{40, 40} << CPoint{30, 0} << true << false << CRect{0, 0, 40, 40};
    QTest::newRow("from the centre") << CPoint{50, 50} << CPoint{60, 45} << false << true << CRect{40, 45, 60, 55};
    QTest::newRow("square from the centre")
        << CPoint{50, 50} << CPoint{60, 45} << true << true << CRect{40, 40, 60, 60};
    QTest::newRow("a line has no height") << CPoint{5, 7} << CPoint{25, 7} << false << false << CRect{5, 7, 25, 7};
    // A side of 100 would end at kMax + 99. The right edge stops at kMax while the height stays
    // 100: staying in range wins over being square.
    QTest::newRow("square pinned at the range's edge")
        << CPoint{kMax - 1, 0} << CPoint{kMax, 100} << true << false << CRect{kMax - 1, 0, kMax, 100};
    // Mirroring the mouse about the press would put one edge at -kMax - 3 and another at kMax + 4.
    // Each is pinned on its own, and the opposite edge stays at the mouse.
    QTest::newRow("centre pinned at both edges") << CPoint{-kMax, kMax} << CPoint{-kMax + 3, kMax - 4} << false << true
                                                 << CRect{-kMax, kMax - 4, -kMax + 3, kMax};
  }

  void dragBox() {
    QFETCH(CPoint, press);
    QFETCH(CPoint, now);
    QFETCH(bool, square);
    QFETCH(bool, fromCentre);
    QFETCH(CRect, box);
    QCOMPARE(shape_geometry::DragBox(press, now, square, fromCentre), box);
  }

  void ellipse_data() {
    QTest::addColumn<CRect>("box");
    // Top middle first, then two handles and an end point per quarter, clockwise back to the
    // start.
    QTest::addColumn<Points>("points");
    // Handles 0.5523 of the radii (50 and 30) long: 27.615 and 16.569.
    QTest::newRow("wide") << CRect{0, 0, 100, 60}
                          << Points{{50, 0},  {78, 0}, {100, 13}, {100, 30}, {100, 47}, {78, 60}, {50, 60},
                                    {22, 60}, {0, 47}, {0, 30},   {0, 13},   {22, 0},   {50, 0}};
    // Sides of odd length put the middle on halves (-5.5, 15.5), which round
    // up on either side of zero; the handles are 3.03765 long.
    QTest::newRow("odd circle across zero")
        << CRect{-11, 10, 0, 21} << Points{{-5, 10}, {-2, 10},  {0, 12},   {0, 16},   {0, 19},  {-2, 21}, {-5, 21},
                                           {-9, 21}, {-11, 19}, {-11, 16}, {-11, 12}, {-9, 10}, {-5, 10}};
  }

  void ellipse() {
    QFETCH(CRect, box);
    QFETCH(Points, points);
    QCOMPARE(shape_geometry::Ellipse(box), points);
  }

  void rectangleSidesAreStraightWithThirds() {
    // Each side is 30 long, so its two control points stand 10 and 20 along it.
    const Points expected{{10, 20}, {20, 20}, {30, 20}, {40, 20}, {40, 30}, {40, 40}, {40, 50},
                          {30, 50}, {20, 50}, {10, 50}, {10, 40}, {10, 30}, {10, 20}};
    QCOMPARE(shape_geometry::Rectangle(CRect{10, 20, 40, 50}), expected);
  }
};

QTEST_APPLESS_MAIN(TestShapeGeometry)
#include "TestShapeGeometry.moc"
