/*
 * Checks the arithmetic behind transforming paths with a box: which grip a position takes hold of,
 * which affine map a drag of that grip gives, and how the map rounds points. It also checks the
 * hit tests that decide whether a path lies under the mouse or touches a marquee. The functions
 * are called directly with plain values, so no window or document is involved. The drag and grip
 * tests share kBox, and the drags are judged by where they send its four corners.
 */
#include <QtTest>

#include <cmath>
#include <vector>

#include "canvas/tools/PathPicking.h"
#include "canvas/tools/TransformBox.h"
#include "model/Affine.h"

using Points = std::vector<CPoint>;
// These stand at global scope because the macro specialises a Qt template, which cannot be done
// inside the unnamed namespace below.
Q_DECLARE_METATYPE(Points)
Q_DECLARE_METATYPE(CPoint)
Q_DECLARE_METATYPE(transform_box::Grip)

namespace {

using transform_box::Grip;
using transform_box::GripKind;

// The box of the drags below: 100 x 50 from (100, 100).
const QRectF kBox(QPointF(100, 100), QPointF(200, 150));

// Apply rounds each point to whole units, so comparing mapped points tests the rounding along with
// the map.
Points Mapped(const Affine& map, const Points& points) {
  Points out;
  for (const CPoint p : points) out.push_back(map.Apply(p));
  return out;
}

// The box's corners, clockwise from the top left.
const Points kCorners{{100, 100}, {200, 100}, {200, 150}, {100, 150}};

}  // namespace

class TestTransformBox : public QObject {
  Q_OBJECT

 private slots:
  // What each drag does to the box's corners, which the map's rounding
  // turns into whole units.
  void dragMaps_data() {
    QTest::addColumn<Grip>("grip");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<Points>("corners");
    // Handles are numbered clockwise from the top left corner, 0, so corners are even and edges
    // odd: 1 is the top, 3 the right, 4 the bottom right. Move belongs to no handle and carries
    // -1.
    const Grip move{GripKind::Move, -1};
    const Grip bottomRight{GripKind::Scale, 4};
    const Grip right{GripKind::Scale, 3};
    const Grip top{GripKind::Scale, 1};
    const Grip rotate{GripKind::Rotate, 2};
    // The drag is (10.4, -11.4), which moves every corner by (10, -11).
    QTest::newRow("move by a fraction: whole units for every point")
        << move << QPointF(150.2, 120.7) << QPointF(160.6, 109.3) << false << false
        << Points{{110, 89}, {210, 89}, {210, 139}, {110, 139}};
    QTest::newRow("move ignores the keys")
        << move << QPointF(150, 120) << QPointF(140, 130) << true << true
        << Points{{90, 110}, {190, 110}, {190, 160}, {90, 160}};
    QTest::newRow("corner doubles the box about the opposite corner")
        << bottomRight << QPointF(200, 150) << QPointF(300, 200) << false << false
        << Points{{100, 100}, {300, 100}, {300, 200}, {100, 200}};
    // The press is 3 units off the handle on both axes. Only the drag of (100, 50) counts, so the
    // corner goes to (300, 200) and both factors are exactly 2; scaling to the mouse itself would
    // give 2.03 and 1.94.
    QTest::newRow("corner held off its centre moves by the drag")
        << bottomRight << QPointF(203, 147) << QPointF(303, 197) << false << false
        << Points{{100, 100}, {300, 100}, {300, 200}, {100, 200}};
    // The factors are 200 / 100 = 2 across and 60 / 50 = 1.2 down; both axes take 2.
    QTest::newRow("corner with shift keeps the aspect, the larger factor winning")
        << bottomRight << QPointF(200, 150) << QPointF(300, 160) << true << false
        << Points{{100, 100}, {300, 100}, {300, 200}, {100, 200}};
    // From the centre (150, 125) the corner goes from (50, 25) away to (100, 50) away, again a
    // factor of 2.
    QTest::newRow("corner with alt scales about the centre")
        << bottomRight << QPointF(200, 150) << QPointF(250, 175) << false << true
        << Points{{50, 75}, {250, 75}, {250, 175}, {50, 175}};
    // The horizontal factor is (0 - 100) / 100 = -1. Negative factors are kept, so the right side
    // ends up left of the fixed one.
    QTest::newRow("corner dragged past its opposite flips")
        << bottomRight << QPointF(200, 150) << QPointF(0, 150) << false << false
        << Points{{100, 100}, {0, 100}, {0, 150}, {100, 150}};
    // The factor is 50 / 100 = 0.5 across; the mouse's 175 units of downward travel have no
    // effect.
    QTest::newRow("edge scales one axis only")
        << right << QPointF(200, 125) << QPointF(150, 300) << false << false
        << Points{{100, 100}, {150, 100}, {150, 150}, {100, 150}};
    // The bottom edge at 150 stays fixed and the height goes from 50 to 100. Shift applies the
    // same 2 to the width about x = 150, giving 50 to 250.
    QTest::newRow("edge with shift scales the other axis about the middle")
        << top << QPointF(150, 100) << QPointF(150, 50) << true << false
        << Points{{50, 50}, {250, 50}, {250, 150}, {50, 150}};
    // The mouse goes from right of the centre to straight below it. With y growing downwards that
    // is +90 degrees, clockwise on the screen, and the top left corner lands on (175, 75).
    QTest::newRow("rotation a quarter turn about the centre")
        << rotate << QPointF(250, 125) << QPointF(150, 225) << false << false
        << Points{{175, 75}, {175, 175}, {125, 175}, {125, 75}};
    // Snapping goes to the nearest multiple of 15: 75 is 5 degrees away, 90 is 10. The corners do
    // not fall on whole units here, so the expected points come from the same rotation and
    // rounding instead of literals.
    QTest::newRow("rotation with shift snaps 80 degrees to 75")
        << rotate << QPointF(250, 125) << QPointF(150 + 100 * std::cos(80 * M_PI / 180), 125 + 100 * std::sin(80 * M_PI / 180))
        << true << false
        << Mapped(Affine::RotationAbout(75 * M_PI / 180, 150, 125), kCorners);
  }

  void dragMaps() {
    QFETCH(Grip, grip);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(bool, shift);
    QFETCH(bool, alt);
    QFETCH(Points, corners);
    const Affine map = transform_box::DragMap(grip, kBox, from, to, transform_box::DragKeys{shift, alt});
    QCOMPARE(Mapped(map, kCorners), corners);
  }

  // Rounding adds the same half to every coordinate, so a translation moves
  // points on both sides of zero alike.
  void roundingIsAlikeAcrossZero() {
    // Halves round up: -2.5 becomes -2 and -3.5 becomes -3, just as 3.5 becomes 4 and 2.5 becomes
    // 3. Rounding halves away from zero would send the negative point to (-3, -4) and tear shapes
    // that straddle zero.
    const Affine half = Affine::Translation(0.5, -0.5);
    QCOMPARE(half.Apply(CPoint{-3, -3}), (CPoint{-2, -3}));
    QCOMPARE(half.Apply(CPoint{3, 3}), (CPoint{4, 3}));
    // The sum is far outside 32 bits, so it has to be clamped to the coordinate range before it is
    // narrowed.
    QCOMPARE(Affine::Translation(1e12, -1e12).Apply(CPoint{0, 0}),
             (CPoint{CBezierPath::kMaxCoordinate, -CBezierPath::kMaxCoordinate}));
  }

  void composedMapsApplyInOrder() {
    // Then applies its argument second. (5, 0) turns to (0, 5) and moves to (10, 5); the other way
    // round it moves to (15, 0) and turns to (0, 15).
    const Affine turnThenMove = Affine::RotationAbout(M_PI / 2, 0, 0).Then(Affine::Translation(10, 0));
    QCOMPARE(turnThenMove.Apply(CPoint{5, 0}), (CPoint{10, 5}));
    const Affine moveThenTurn = Affine::Translation(10, 0).Then(Affine::RotationAbout(M_PI / 2, 0, 0));
    QCOMPARE(moveThenTurn.Apply(CPoint{5, 0}), (CPoint{0, 15}));
  }

  // Handles keep their reach in screen pixels: at 400 % a press 2 units
  // (8 pixels) off a corner is no longer on its handle but in its rotation zone.
  void gripsByScreenPixels_data() {
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<double>("unitsPerPixel");
    QTest::addColumn<Grip>("grip");
    QTest::newRow("on the top left handle") << QPointF(102, 98) << 1.0 << Grip{GripKind::Scale, 0};
    QTest::newRow("on the bottom handle") << QPointF(150, 153) << 1.0 << Grip{GripKind::Scale, 5};
    QTest::newRow("inside") << QPointF(130, 120) << 1.0 << Grip{GripKind::Move, -1};
    // The point is 3 pixels above the top edge but 20 away from the top handle at x = 150, so it
    // moves the box instead of scaling it.
    QTest::newRow("just outside an edge still holds the box") << QPointF(130, 97) << 1.0 << Grip{GripKind::Move, -1};
    QTest::newRow("outside the top right corner turns") << QPointF(212, 88) << 1.0 << Grip{GripKind::Rotate, 2};
    QTest::newRow("far outside") << QPointF(260, 40) << 1.0 << Grip{};
    QTest::newRow("8 px off a corner at 400 %") << QPointF(98, 98) << 0.25 << Grip{GripKind::Rotate, 0};
    QTest::newRow("2 px off a corner at 400 %") << QPointF(99.5, 99.5) << 0.25 << Grip{GripKind::Scale, 0};
    // Ten units at 4 units per pixel are only 2.5 pixels on each axis, well on the handle.
    QTest::newRow("far off at 25 % is near") << QPointF(90, 90) << 4.0 << Grip{GripKind::Scale, 0};
  }

  void gripsByScreenPixels() {
    QFETCH(QPointF, at);
    QFETCH(double, unitsPerPixel);
    QFETCH(Grip, grip);
    QCOMPARE(transform_box::GripAt(kBox, at, unitsPerPixel), grip);
  }

  // A path is under the mouse by its stroke (with half its width) or its
  // fill, not by the empty inside of an unfilled outline.
  void pathsUnderTheMouse_data() {
    QTest::addColumn<bool>("filled");
    QTest::addColumn<std::int32_t>("width");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<bool>("under");
    QTest::newRow("on the stroke") << false << 4000 << QPointF(0, 50) << true;
    // The width is in thousandths: 4000 is 4 units, so half of it plus the probe's 5 reaches 7.
    // That takes in -6 and leaves out -8; a width of 20000 reaches 10 + 5 = 15 and takes in -14.
    QTest::newRow("within reach of the stroke") << false << 4000 << QPointF(-6, 50) << true;
    QTest::newRow("beyond the reach") << false << 4000 << QPointF(-8, 50) << false;
    QTest::newRow("a wide stroke reaches further") << false << 20000 << QPointF(-14, 50) << true;
    QTest::newRow("inside, unfilled") << false << 4000 << QPointF(50, 50) << false;
    QTest::newRow("inside, filled") << true << 4000 << QPointF(50, 50) << true;
    QTest::newRow("outside, filled") << true << 4000 << QPointF(150, 50) << false;
  }

  void pathsUnderTheMouse() {
    QFETCH(bool, filled);
    QFETCH(std::int32_t, width);
    QFETCH(QPointF, at);
    QFETCH(bool, under);
    PathStyle style;
    style.widthMilli = width;
    // An unfilled path leaves fill unset, so the row's flag alone decides whether the inside
    // counts.
    if (filled) style.fill = Rgba{255, 0, 0, 255};
    style.closed = true;
    // A square of 100 with straight sides.
    const CBezierPath square = CBezierPath::FromPoints(
        {{0, 0}, {33, 0}, {67, 0}, {100, 0}, {100, 33}, {100, 67}, {100, 100}, {67, 100}, {33, 100}, {0, 100}, {0, 67}, {0, 33}, {0, 0}},
        style);
    QCOMPARE(path_picking::IsUnder(square, HitProbe{at.x(), at.y(), 5.0}), under);
  }

  // The box holds the curve, not its control points: a bulging segment
  // reaches three quarters of the way to its controls.
  void boundsHoldTheCurve() {
    const CBezierPath arch = CBezierPath::FromPoints({{0, 0}, {0, -100}, {100, -100}, {100, 0}});
    QCOMPARE(path_picking::CurveBounds(arch), QRectF(QPointF(0, -75), QPointF(100, 0)));
  }

  void marqueeTouches_data() {
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<bool>("touches");
    QTest::newRow("across the curve") << QRectF(40, -90, 20, 20) << true;
    QTest::newRow("under the arch, clear of it") << QRectF(40, -50, 20, 20) << false;
    // The curve climbs only to y = -75, so this band from -99 to -89 meets the control polygon but
    // not the curve.
    QTest::newRow("between the curve and its controls") << QRectF(10, -99, 80, 10) << false;
    // These corners give a negative width and height, as a marquee dragged backwards does. It
    // still has to find the end of the arch at (100, 0).
    QTest::newRow("dragged up and left") << QRectF(QPointF(110, 10), QPointF(95, -10)) << true;
  }

  void marqueeTouches() {
    QFETCH(QRectF, rect);
    QFETCH(bool, touches);
    const CBezierPath arch = CBezierPath::FromPoints({{0, 0}, {0, -100}, {100, -100}, {100, 0}});
    QCOMPARE(path_picking::Touches(arch, rect), touches);
  }
};

// No application object is created; the functions under test work on plain values.
QTEST_APPLESS_MAIN(TestTransformBox)
#include "TestTransformBox.moc"
