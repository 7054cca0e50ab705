/*
 * Checks the arithmetic between drawing coordinates and screen pixels: mapping both ways, zooming,
 * fitting an area, and the scrolling built on these. Many cases are tables, where a _data slot
 * fills rows and the slot of the same name fetches one row, builds its own view and compares. No
 * state is kept between slots, so a case can run alone. A view's place counts scaled pixels, not
 * drawing units, so the same place means another drawing point at another scale; the expected
 * numbers below depend on that.
 */
#include <QtTest>

#include <cmath>
#include <optional>
#include <vector>

#include "canvas/navigation/CViewTransform.h"
#include "canvas/navigation/CanvasNavigation.h"
#include "canvas/picture/DrawingBounds.h"
#include "canvas/navigation/ScrollSpan.h"
#include "model/CBezierPath.h"

using Position = CViewTransform::Position;
// A test table stores its cells as QVariant, so a type used in addColumn or QFETCH must be known
// to Qt's meta-type system. The macro has to stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(CPoint)
Q_DECLARE_METATYPE(Position)
Q_DECLARE_METATYPE(ScrollSpan)
Q_DECLARE_METATYPE(ScrollBarSetting)
Q_DECLARE_METATYPE(canvas_navigation::Shift)

namespace {

// A view at a scale, placed so that the scaled drawing's pixel `place` lies
// at the viewport's top-left corner.
CViewTransform ViewAt(double scale, std::int64_t placeX, std::int64_t placeY) {
  CViewTransform view;
  // Zoom first, place second: zooming about a point may move the place to hold that point still,
  // so a place set earlier would not be sure to survive.
  view.ZoomAbout(scale, {0.0, 0.0});
  view.SetPlace(placeX, placeY);
  return view;
}

}  // namespace

// Qt Test finds the private slots through the meta-object and runs them as tests. A slot ending in
// _data is not a test itself; it runs before its namesake, which is then called once per row.
class TestViewTransform : public QObject {
  Q_OBJECT

 private slots:
  void startsAtIdentity() {
    const CViewTransform view;
    QVERIFY(view.IsIdentity());
    QCOMPARE(view.DrawingPointAt({-7, 123}), (CPoint{-7, 123}));
    QCOMPARE(view.ScreenPixelOf({-7, 123}), (CPoint{-7, 123}));
  }

  // screen = drawing * scale - place, both ways.
  void mapsBothWays_data() {
    // Worked row, 400 % scrolled: screen (0, 0) with place (400, -40) gives ((0 + 400) / 4, (0 -
    // 40) / 4) = (100, -10). The scales are all powers of two and the results short binary
    // fractions, so doubles hold them without rounding and the comparison needs no tolerance.
    QTest::addColumn<double>("scale");
    QTest::addColumn<qint64>("placeX");
    QTest::addColumn<qint64>("placeY");
    QTest::addColumn<Position>("screen");
    QTest::addColumn<Position>("drawing");
    QTest::newRow("100 % at the origin") << 1.0 << qint64{0} << qint64{0} << Position{37, 12} << Position{37, 12};
    QTest::newRow("100 % scrolled") << 1.0 << qint64{-50} << qint64{200} << Position{10, 10} << Position{-40, 210};
    QTest::newRow("400 % at the origin") << 4.0 << qint64{0} << qint64{0} << Position{10, 6} << Position{2.5, 1.5};
    QTest::newRow("400 % scrolled") << 4.0 << qint64{400} << qint64{-40} << Position{0, 0} << Position{100, -10};
    QTest::newRow("25 %") << 0.25 << qint64{0} << qint64{0} << Position{10, 3} << Position{40, 12};
    QTest::newRow("25 % scrolled back") << 0.25 << qint64{-25} << qint64{25} << Position{5, 5} << Position{-80, 120};
    QTest::newRow("1/16") << 1.0 / 16 << qint64{0} << qint64{0} << Position{1, -1} << Position{16, -16};
    QTest::newRow("6400 %") << 64.0 << qint64{640} << qint64{0} << Position{32, 64} << Position{10.5, 1};
  }

  void mapsBothWays() {
    QFETCH(double, scale);
    QFETCH(qint64, placeX);
    QFETCH(qint64, placeY);
    QFETCH(Position, screen);
    QFETCH(Position, drawing);
    // The same pair is checked in both directions, so a sign or factor that is wrong in only one
    // of the two mappings shows up.
    const CViewTransform view = ViewAt(scale, placeX, placeY);
    QCOMPARE(view.ToDrawing(screen), drawing);
    QCOMPARE(view.ToScreen(drawing), screen);
  }

  // A mouse position mapped into the drawing and back lands within half a
  // pixel of itself, at every scale step and at far places.
  void roundTripsEveryStep() {
    // The loop has no condition of its own because StepUp stays at the largest scale once there; a
    // test for scale <= kMaxScale would never turn false. The break comes after the body, so the
    // largest scale is tested too.
    for (double scale = CViewTransform::kMinScale;; scale = CViewTransform::StepUp(scale)) {
      for (const qint64 place : {qint64{0}, qint64{-12345}, qint64{987654321}}) {
        const CViewTransform view = ViewAt(scale, place, -place);
        for (const Position screen : {Position{0, 0}, Position{3, 799}, Position{1023, 17}}) {
          const Position back = view.ToScreen(view.ToDrawing(screen));
          QVERIFY2(std::abs(back.x - screen.x) < 0.5 && std::abs(back.y - screen.y) < 0.5,
                   qPrintable(QStringLiteral("scale %1 place %2").arg(scale).arg(place)));
        }
      }
      if (scale >= CViewTransform::kMaxScale) break;
    }
  }

  // Stored points are integers: a fractional position is truncated toward
  // zero, as the pen truncates its control points.
  void drawingPointTruncatesTowardZero_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<qint64>("place");
    QTest::addColumn<CPoint>("screen");
    QTest::addColumn<CPoint>("drawing");
    // 7 / 4 = 1.75 and 11 / 4 = 2.75 become 1 and 2. The next row mirrors this to -1 and -2, where
    // rounding down would give -2 and -3.
    QTest::newRow("400 %, positive") << 4.0 << qint64{0} << CPoint{7, 11} << CPoint{1, 2};
    QTest::newRow("400 %, negative") << 4.0 << qint64{0} << CPoint{-7, -11} << CPoint{-1, -2};
    QTest::newRow("400 %, just below zero") << 4.0 << qint64{0} << CPoint{-3, -1} << CPoint{0, 0};
    // The place is added before the division and the truncation comes last: (0 - 10) / 3 = -3.33
    // gives -3, and (2 - 10) / 3 = -2.67 gives -2.
    QTest::newRow("300 % place") << 3.0 << qint64{-10} << CPoint{0, 2} << CPoint{-3, -2};
    QTest::newRow("25 %") << 0.25 << qint64{0} << CPoint{3, -3} << CPoint{12, -12};
    constexpr std::int32_t kMax = CBezierPath::kMaxCoordinate;
    // 100,000,000 * 16 = 1.6e9 would still fit a 32-bit integer but exceeds the largest coordinate
    // of a path, so the limit that counts is the drawing's, not the integer type's.
    QTest::newRow("beyond what a drawing holds")
        << 1.0 / 16 << qint64{100'000'000} << CPoint{0, 0} << CPoint{kMax, kMax};
  }

  void drawingPointTruncatesTowardZero() {
    QFETCH(double, scale);
    QFETCH(qint64, place);
    QFETCH(CPoint, screen);
    QFETCH(CPoint, drawing);
    QCOMPARE(ViewAt(scale, place, place).DrawingPointAt(screen), drawing);
  }

  // The pixel whose square holds the point, as a one-pixel line through it
  // is drawn, negative coordinates included.
  void screenPixelHoldsThePoint() {
    // Here the rounding is down, unlike DrawingPointAt: 301 / 8 = 37.625 gives 37, while -37.625
    // gives -38. Truncation would put both -1 / 8 and 7 / 8 into pixel 0 and make that pixel twice
    // as wide as the others.
    const CViewTransform view = ViewAt(0.125, 0, 0);
    QCOMPARE(view.ScreenPixelOf({301, -301}), (CPoint{37, -38}));
    QCOMPARE(view.ScreenPixelOf({7, -1}), (CPoint{0, -1}));
  }

  void screenPixelsStayWithinLimit() {
    // At 6400 % the far corner lies 6.4e10 pixels out, more than a CPoint's 32-bit fields hold.
    // The result has to be limited before it is narrowed, and by the same amount on both sides of
    // zero.
    const CViewTransform view = ViewAt(64.0, 0, 0);
    const CPoint far = view.ScreenPixelOf({CBezierPath::kMaxCoordinate, -CBezierPath::kMaxCoordinate});
    QCOMPARE(far, (CPoint{CViewTransform::kScreenLimit, -CViewTransform::kScreenLimit}));
  }

  // Zooming about a mouse position keeps the drawing point under it there,
  // to within one screen pixel.
  void zoomAboutKeepsThePointUnderTheMouse_data() {
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<qint64>("place");
    QTest::addColumn<Position>("mouse");
    QTest::newRow("in from 100 %") << 1.0 << 2.0 << qint64{0} << Position{123, 45};
    QTest::newRow("out from 100 %") << 1.0 << 0.5 << qint64{-300} << Position{7, 300};
    QTest::newRow("in by a root of two") << 2.0 << 2.0 * std::sqrt(2.0) << qint64{5000} << Position{640, 2};
    QTest::newRow("to the smallest") << 3.0 << 1.0 / 16 << qint64{77} << Position{401, 399};
    QTest::newRow("to the largest") << 0.3 << 64.0 << qint64{-9999} << Position{1, 1};
    // From 1/16 to 64 the scale grows 1024-fold, so a place of 60,000,000 becomes about 6.1e10.
    // The place must therefore be kept in more than 32 bits.
    QTest::newRow("far out") << 0.0625 << 64.0 << qint64{60'000'000} << Position{512, 384};
  }

  void zoomAboutKeepsThePointUnderTheMouse() {
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(qint64, place);
    QFETCH(Position, mouse);
    // The vertical place is half the horizontal one, so swapped axes do not go unnoticed where the
    // place is not zero.
    CViewTransform view = ViewAt(from, place, place / 2);
    // The point must be read before the zoom; afterwards the same mouse position is mapped with
    // the new scale and place.
    const Position under = view.ToDrawing(mouse);
    view.ZoomAbout(to, mouse);
    QCOMPARE(view.Scale(), to);
    const Position now = view.ToScreen(under);
    QVERIFY2(std::abs(now.x - mouse.x) <= 1.0 && std::abs(now.y - mouse.y) <= 1.0,
             qPrintable(QStringLiteral("(%1, %2)").arg(now.x).arg(now.y)));
  }

  void zoomKeepsItsLimits() {
    CViewTransform view;
    view.ZoomAbout(1000.0, {0, 0});
    QCOMPARE(view.Scale(), CViewTransform::kMaxScale);
    view.ZoomAbout(0.0, {0, 0});
    QCOMPARE(view.Scale(), CViewTransform::kMinScale);
    // NaN compares false with everything, so a plain clamp would hand it through and spoil every
    // later mapping. The scale must remain an ordinary number within the limits.
    view.ZoomAbout(std::nan(""), {0, 0});
    QCOMPARE(view.Scale(), CViewTransform::kMinScale);
  }

  // Steps of the square root of two; every second step is a power of two,
  // and a scale between steps goes to the neighbouring step.
  void steps_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("up");
    QTest::addColumn<double>("down");
    const double root = std::sqrt(2.0);
    QTest::newRow("100 %") << 1.0 << root << root / 2;
    QTest::newRow("a root of two") << root << 2.0 << 1.0;
    QTest::newRow("200 %") << 2.0 << 2 * root << root;
    QTest::newRow("between steps") << 1.2 << root << 1.0;
    // A scale within rounding error of a step counts as that step: stepping down from 1 + 1e-12
    // goes to 0.707, not to 1.0, which would look like a step that did nothing.
    QTest::newRow("just above a step") << 1.0 + 1e-12 << root << root / 2;
    QTest::newRow("smallest") << 1.0 / 16 << root / 16 << 1.0 / 16;
    QTest::newRow("largest") << 64.0 << 64.0 << 32 * root;
    QTest::newRow("25 %") << 0.25 << root / 4 << root / 8;
  }

  void steps() {
    QFETCH(double, scale);
    QFETCH(double, up);
    QFETCH(double, down);
    QCOMPARE(CViewTransform::StepUp(scale), up);
    QCOMPARE(CViewTransform::StepDown(scale), down);
  }

  void twoStepsDoubleExactly() {
    // The scale is carried from call to call, so errors of an inexact root would pile up. Six
    // doublings climb from 1 to 64, then ten halvings go down to 1/16, covering the whole range.
    double scale = 1.0;
    for (int doubling = 1; doubling <= 6; ++doubling) {
      scale = CViewTransform::StepUp(CViewTransform::StepUp(scale));
      QCOMPARE(scale, std::ldexp(1.0, doubling));
    }
    for (int halving = 5; halving >= -4; --halving) {
      scale = CViewTransform::StepDown(CViewTransform::StepDown(scale));
      QCOMPARE(scale, std::ldexp(1.0, halving));
    }
  }

  // Fitting: the area fills the room less the margin on its longer side and
  // is centred; a point keeps 100 % (or the cap); huge areas reach the least scale.
  void fit_data() {
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("right");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<double>("cap");
    QTest::addColumn<double>("scale");
    // The expected scale is room divided by area, on the side that needs the smaller scale. An
    // area twice as wide as the room gives 0.5, one four times as high gives 0.25, and a quarter
    // of the width gives 4.
    const double m = CViewTransform::kFitMargin;
    // The room is 400 x 300 pixels less the margins.
    QTest::newRow("wide area") << 0.0 << 0.0 << 2 * (400 - 2 * m) << 10.0 << 64.0 << 0.5;
    QTest::newRow("tall area") << -100.0 << -100.0 << -90.0 << -100.0 + 4 * (300 - 2 * m) << 64.0 << 0.25;
    QTest::newRow("small area grows") << 10.0 << 10.0 << 10.0 + (400 - 2 * m) / 4 << 20.0 << 64.0 << 4.0;
    QTest::newRow("small area capped") << 10.0 << 10.0 << 20.0 << 20.0 << 1.0 << 1.0;
    // Neither side has a length to divide by, so the scale cannot come from the area. In the flat
    // line below only the height is zero, and the width alone decides.
    QTest::newRow("a single point") << 5000.0 << -5000.0 << 5000.0 << -5000.0 << 64.0 << 1.0;
    QTest::newRow("a flat line") << 0.0 << 7.0 << (400 - 2 * m) * 2 << 7.0 << 64.0 << 0.5;
    QTest::newRow("huge") << -1e9 << -1e9 << 1e9 << 1e9 << 64.0 << CViewTransform::kMinScale;
  }

  void fit() {
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, right);
    QFETCH(double, bottom);
    QFETCH(double, cap);
    QFETCH(double, scale);
    CViewTransform view;
    view.Fit({left, top, right, bottom}, 400, 300, cap);
    QCOMPARE(view.Scale(), scale);
    // The middle of the area shows in the middle of the viewport.
    const Position middle = view.ToScreen({(left + right) / 2, (top + bottom) / 2});
    // Half a pixel of slack, since centring may need a place that falls between whole pixels.
    QVERIFY(std::abs(middle.x - 200) <= 0.5 && std::abs(middle.y - 150) <= 0.5);
    // At the least scale the area may not fit at all: 2e9 units at 1/16 are still 125 million
    // pixels. Only the centring holds there, so containment is checked for larger scales.
    if (scale > CViewTransform::kMinScale) {
      const CViewTransform::Area shown = view.Visible(400, 300);
      QVERIFY(shown.left <= left && shown.top <= top && shown.right >= right && shown.bottom >= bottom);
    }
  }

  void fitInATinyViewportStillScales() {
    CViewTransform view;
    // Taking a margin off both sides of 10 pixels can leave little or no room, and the scale must
    // still not become zero or negative.
    view.Fit({0, 0, 100, 100}, 10, 10);
    QVERIFY(view.Scale() >= CViewTransform::kMinScale && view.Scale() <= CViewTransform::kMaxScale);
  }

  void visibleArea() {
    // The edges are the viewport's corners mapped back: left (0 + 100) / 2 = 50, right (400 + 100)
    // / 2 = 250, bottom (300 - 50) / 2 = 125. The right edge uses 400, the end of the last pixel,
    // not 399.
    const CViewTransform view = ViewAt(2.0, 100, -50);
    const CViewTransform::Area shown = view.Visible(400, 300);
    QCOMPARE(shown.left, 50.0);
    QCOMPARE(shown.top, -25.0);
    QCOMPARE(shown.right, 250.0);
    QCOMPARE(shown.bottom, 125.0);
  }

  void drawingBounds() {
    QVERIFY(!drawing_bounds::Of({}).has_value());
    std::vector<CBezierPath> paths;
    // A path without points must count as nothing rather than as a point at the origin.
    paths.push_back(CBezierPath::FromPoints({}));
    QVERIFY(!drawing_bounds::Of(paths).has_value());
    paths.push_back(CBezierPath::FromPoints({{10, -5}, {400, 3}, {-20, 8}, {30, 30}}));
    paths.push_back(CBezierPath::FromPoints({{0, 90}}));
    // All stored points count, the middle ones of a curve included: 400 and -20 come from the
    // second and third point, and 90 from a path of one point.
    QCOMPARE(drawing_bounds::Of(paths), std::optional<CRect>(CRect{-20, -5, 400, 90}));
    const CViewTransform::Area painted = drawing_bounds::Painted(CRect{-20, -5, 400, 90});
    QCOMPARE(painted.left, -22.0);
    QCOMPARE(painted.bottom, 92.0);
  }

  // The bar offers every place from which some of the content or the
  // current view shows, and no more.
  void scrollSpan_data() {
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<qint64>("place");
    QTest::addColumn<int>("viewport");
    QTest::addColumn<ScrollSpan>("span");
    // first and last are both content pixels, so the furthest useful place is last + 1 - viewport:
    // 999 + 1 - 300 = 700 in the next row. The span is then widened to include the current place,
    // here 0.
    QTest::newRow("content inside the view") << qint64{10} << qint64{40} << qint64{0} << 300 << ScrollSpan{0, 0};
    QTest::newRow("content wider than the view") << qint64{0} << qint64{999} << qint64{0} << 300 << ScrollSpan{0, 700};
    QTest::newRow("content left of the view")
        << qint64{-500} << qint64{-400} << qint64{0} << 300 << ScrollSpan{-500, 0};
    QTest::newRow("view far right of the content")
        << qint64{0} << qint64{99} << qint64{5000} << 300 << ScrollSpan{0, 5000};
    QTest::newRow("no room") << qint64{0} << qint64{99} << qint64{0} << 0 << ScrollSpan{0, 100};
  }

  void scrollSpan() {
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    QFETCH(qint64, place);
    QFETCH(int, viewport);
    QFETCH(ScrollSpan, span);
    const ScrollSpan got = ScrollSpan::Covering(first, last, place, viewport);
    QCOMPARE(got, span);
    // The current place must lie inside the span, or the bar would limit its value and so move the
    // view by itself.
    QVERIFY(got.minimum <= place && place <= got.maximum);
  }

  void scrollSpanOnlyGrowsWhenUnited() {
    const ScrollSpan before{-10, 500};
    QCOMPARE(before.United(ScrollSpan{0, 200}), before);
    QCOMPARE(before.United(ScrollSpan{-40, 900}), (ScrollSpan{-40, 900}));
  }

  void scrollBar_data() {
    QTest::addColumn<ScrollSpan>("span");
    QTest::addColumn<qint64>("place");
    QTest::addColumn<ScrollBarSetting>("bar");
    // The numbers are minimum, maximum, value, page, line step and unit, the pixels that one bar
    // step stands for. At unit 1 they are plain pixels.
    QTest::newRow("plain") << ScrollSpan{-100, 700} << qint64{50} << ScrollBarSetting{-100, 700, 50, 300, 20, 1};
    // 6.4e10 pixels: a drawing's far corner at 6400 %, counted in 64-pixel units.
    const qint64 far = qint64{64} * CBezierPath::kMaxCoordinate;
    // Scroll bars count in int, so 6.4e10 / 64 = 1e9. The page is 300 / 64 = 4 rounded down, and
    // the line step of 20 / 64 is raised to 1, since a step of 0 would not move.
    QTest::newRow("beyond int") << ScrollSpan{-far, far} << far / 2
                                << ScrollBarSetting{-1'000'000'000, 1'000'000'000, 500'000'000, 4, 1, 64};
    // (-6.4e10 + 1) / 64 lies just above -1e9 and goes down to it; truncation toward zero would
    // give -999,999,999.
    QTest::newRow("negative place rounds down")
        << ScrollSpan{-far, 0} << -far + 1 << ScrollBarSetting{-1'000'000'000, 0, -1'000'000'000, 4, 1, 64};
  }

  void scrollBar() {
    QFETCH(ScrollSpan, span);
    QFETCH(qint64, place);
    QFETCH(ScrollBarSetting, bar);
    const ScrollBarSetting got = ScrollBarSetting::For(span, place, 300, 20);
    QCOMPARE(got, bar);
    QVERIFY(got.minimum <= got.value && got.value <= got.maximum);
    // Going through the bar loses less than one unit, and at unit 1 nothing at all.
    QVERIFY(std::abs(got.PlaceOf(got.value) - place) < got.unit);
  }

  // A steady pace: the same step however far outside the mouse is.
  void autoScrollStep_data() {
    using canvas_navigation::kAutoScrollStep;
    using canvas_navigation::Shift;
    QTest::addColumn<CPoint>("mouse");
    QTest::addColumn<Shift>("step");
    // The viewport is 300 x 200, so its last pixels are 299 and 199: a mouse at 300 or 200 is
    // already outside. Each axis is judged separately, which gives the diagonal step in the
    // corner.
    QTest::newRow("inside") << CPoint{0, 199} << Shift{};
    QTest::newRow("just left") << CPoint{-1, 50} << Shift{-kAutoScrollStep, 0};
    QTest::newRow("far left") << CPoint{-900, 50} << Shift{-kAutoScrollStep, 0};
    QTest::newRow("right edge") << CPoint{300, 50} << Shift{kAutoScrollStep, 0};
    QTest::newRow("below and right") << CPoint{5000, 200} << Shift{kAutoScrollStep, kAutoScrollStep};
    QTest::newRow("above") << CPoint{150, -3} << Shift{0, -kAutoScrollStep};
  }

  void autoScrollStep() {
    QFETCH(CPoint, mouse);
    QFETCH(canvas_navigation::Shift, step);
    QCOMPARE(canvas_navigation::AutoScrollStep(mouse, 300, 200), step);
  }

  void wheelScroll_data() {
    using canvas_navigation::kScrollLine;
    using canvas_navigation::Shift;
    QTest::addColumn<int>("angleX");
    QTest::addColumn<int>("angleY");
    QTest::addColumn<bool>("sideways");
    QTest::addColumn<Shift>("shift");
    // A notch is 120 angle units and scrolls three lines here. The sign turns round: a positive
    // angle lowers the place, which brings earlier content into view.
    QTest::newRow("one notch up shows what lies above") << 0 << 120 << false << Shift{0, -3 * kScrollLine};
    QTest::newRow("one notch down") << 0 << -120 << false << Shift{0, 3 * kScrollLine};
    QTest::newRow("half a notch") << 0 << -60 << false << Shift{0, 3 * kScrollLine / 2};
    QTest::newRow("Shift turns it sideways") << 0 << -120 << true << Shift{3 * kScrollLine, 0};
    // With Shift held, the angle may arrive already in the horizontal part. It must give the same
    // shift as the row above and not be turned back to vertical.
    QTest::newRow("Shift given as sideways angle") << -120 << 0 << true << Shift{3 * kScrollLine, 0};
    QTest::newRow("tilt wheel") << 120 << 0 << false << Shift{-3 * kScrollLine, 0};
  }

  void wheelScroll() {
    QFETCH(int, angleX);
    QFETCH(int, angleY);
    QFETCH(bool, sideways);
    QFETCH(canvas_navigation::Shift, shift);
    QCOMPARE(canvas_navigation::WheelScroll(angleX, angleY, sideways, 3), shift);
  }

  void wheelZoomGathersNotches() {
    // The caller keeps the remainder between events: 60 gives no step and stays pending, and the
    // next 60 completes a notch. The final 30 must remain for later rather than be dropped.
    int pending = 0;
    QCOMPARE(canvas_navigation::WheelZoomSteps(pending, 120), 1);
    QCOMPARE(canvas_navigation::WheelZoomSteps(pending, 60), 0);
    QCOMPARE(canvas_navigation::WheelZoomSteps(pending, 60), 1);
    QCOMPARE(canvas_navigation::WheelZoomSteps(pending, -240), -2);
    QCOMPARE(canvas_navigation::WheelZoomSteps(pending, 30), 0);
    QCOMPARE(pending, 30);
  }
};

// Supplies main for this one class. The .moc include after it is needed because a class with
// Q_OBJECT is defined in a source file, not a header.
QTEST_MAIN(TestViewTransform)
#include "TestViewTransform.moc"
