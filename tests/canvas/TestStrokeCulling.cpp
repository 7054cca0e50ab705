#include <QtTest>

#include <QPainter>
#include <QPen>

#include <cmath>
#include <vector>

#include "LargeDrawings.h"
#include "canvas/picture/CCanvasPicture.h"
#include "canvas/picture/CSegmentVisibility.h"
#include "canvas/navigation/CViewTransform.h"
#include "canvas/picture/CanvasPainter.h"
#include "canvas/CanvasStyle.h"
#include "canvas/picture/CurveOutline.h"
#include "canvas/Marquee.h"
#include "canvas/picture/StrokeCulling.h"
#include "RenderCanvas.h"

Q_DECLARE_METATYPE(large_drawings::Kind)
Q_DECLARE_METATYPE(CPoint)
Q_DECLARE_METATYPE(std::vector<CPoint>)

namespace {

const QSize kView(1920, 1080);

// The picture as the plain painter makes it: every path's whole chain
// stroked, nothing left out.
QImage PlainPicture(const std::vector<CBezierPath>& paths, QSize size, const CViewTransform& view = {}) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(canvas_style::kBackground);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  ApplyView(painter, view);
  for (const CBezierPath& path : paths) {
    const QPainterPath chain = curve_outline::Chain(path);
    if (!chain.isEmpty()) painter.strokePath(chain, curve_outline::CurvePen());
  }
  return image;
}

bool HasCurvePixel(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == canvas_style::kCurve) return true;
    }
  }
  return false;
}

QString FirstDifference(const QImage& a, const QImage& b) {
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) return QStringLiteral("first difference at (%1, %2)").arg(x).arg(y);
    }
  }
  return {};
}

}  // namespace

class TestStrokeCulling : public QObject {
  Q_OBJECT

 private slots:
  void reach_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<Qt::PenJoinStyle>("join");
    QTest::addColumn<double>("miterLimit");
    QTest::addColumn<double>("reach");
    const double slack = stroke_culling::kRasterSlack;
    // The limit counts whole widths; a cut spike's corners stand half a width aside.
    QTest::newRow("canvas pen, miter limit 10") << 4.0 << Qt::MiterJoin << 10.0 << 42.0 + slack;
    QTest::newRow("toolkit's default limit counts as 10") << 4.0 << Qt::MiterJoin << 2.0 << 42.0 + slack;
    QTest::newRow("larger limit") << 4.0 << Qt::MiterJoin << 25.0 << 102.0 + slack;
    QTest::newRow("round joins reach the width") << 4.0 << Qt::RoundJoin << 10.0 << 4.0 + slack;
  }

  void reach() {
    QFETCH(double, width);
    QFETCH(Qt::PenJoinStyle, join);
    QFETCH(double, miterLimit);
    QFETCH(double, reach);
    QPen pen(Qt::black, width, Qt::SolidLine, Qt::FlatCap, join);
    pen.setMiterLimit(miterLimit);
    QCOMPARE(stroke_culling::Reach(pen), reach);
  }

  // The view is (0, 0) to (100, 100); the reach is 22.
  void segmentMayShow_data() {
    QTest::addColumn<CPoint>("p0");
    QTest::addColumn<CPoint>("c1");
    QTest::addColumn<CPoint>("c2");
    QTest::addColumn<CPoint>("p3");
    QTest::addColumn<bool>("shows");
    QTest::newRow("inside") << CPoint{10, 10} << CPoint{20, 90} << CPoint{80, 90} << CPoint{90, 10} << true;
    QTest::newRow("far away") << CPoint{500, 500} << CPoint{600, 500} << CPoint{600, 600} << CPoint{500, 600} << false;
    QTest::newRow("vertical line within reach on the left")
        << CPoint{-21, -50} << CPoint{-21, 0} << CPoint{-21, 50} << CPoint{-21, 150} << true;
    QTest::newRow("vertical line beyond reach on the left")
        << CPoint{-23, -50} << CPoint{-23, 0} << CPoint{-23, 50} << CPoint{-23, 150} << false;
    QTest::newRow("crossing the view from far to far")
        << CPoint{-1'000'000'000, 50} << CPoint{-5, 50} << CPoint{5, 50} << CPoint{1'000'000'000, 60} << true;
    // A huge arch whose box holds the view but whose curve passes far above it.
    QTest::newRow("box holds the view, curve misses it")
        << CPoint{-1'000'000, 1'000'000} << CPoint{-1'000'000, -1'000'000} << CPoint{1'000'000, -1'000'000}
        << CPoint{1'000'000, 1'000'000} << false;
    // The same arch pulled down so far that its middle passes through (0, 50).
    QTest::newRow("arch through the view") << CPoint{-1'000'000, 1'000'000} << CPoint{-1'000, -333'266}
                                           << CPoint{1'000, -333'266} << CPoint{1'000'000, 1'000'000} << true;
  }

  void segmentMayShow() {
    QFETCH(CPoint, p0);
    QFETCH(CPoint, c1);
    QFETCH(CPoint, c2);
    QFETCH(CPoint, p3);
    QFETCH(bool, shows);
    QCOMPARE(stroke_culling::SegmentMayShow(p0, c1, c2, p3, QRectF(0, 0, 100, 100), 22.0), shows);
  }

  // The visible area is the device in drawing coordinates, with two device
  // pixels of room around it, whatever transform the painter has.
  void visibleAreaFollowsThePainterTransform_data() {
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<QRectF>("area");
    QTest::newRow("none") << QTransform() << QRectF(-2, -2, 204, 104);
    QTest::newRow("panned") << QTransform::fromTranslate(100, -50) << QRectF(-102, 48, 204, 104);
    QTest::newRow("zoomed in") << QTransform::fromScale(2, 2) << QRectF(-1, -1, 102, 52);
    QTest::newRow("zoomed out") << QTransform::fromScale(0.25, 0.25) << QRectF(-8, -8, 816, 416);
  }

  void visibleAreaFollowsThePainterTransform() {
    QFETCH(QTransform, transform);
    QFETCH(QRectF, area);
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setWorldTransform(transform);
    QCOMPARE(curve_outline::VisibleArea(painter), area);
  }

  // Leaving segments out breaks a chain into pieces; those that remain keep
  // their joins with one another.
  void visibleChainKeepsRunsTogether() {
    const CBezierPath path = CBezierPath::FromPoints({{10, 10},
                                                      {20, 10},
                                                      {30, 10},
                                                      {40, 10},  // in view
                                                      {60, 10},
                                                      {70, 10},
                                                      {5000, 10},  // leaves it
                                                      {6000, 10},
                                                      {7000, 10},
                                                      {8000, 10},  // far away
                                                      {7000, 20},
                                                      {6000, 20},
                                                      {50, 50}});  // comes back
    const QPainterPath chain = stroke_culling::VisibleChain(path, QRectF(0, 0, 100, 100), 22.0);
    QCOMPARE(chain.elementCount(), 1 + 3 + 3 + 1 + 3);
    QVERIFY(chain.elementAt(0).isMoveTo());
    QVERIFY(chain.elementAt(7).isMoveTo());
    QCOMPARE(QPointF(chain.elementAt(7)), QPointF(8000, 10));
    QVERIFY(stroke_culling::VisibleChain(path, QRectF(-9000, 500, 10, 10), 22.0).isEmpty());
  }

  // The first paint of large drawings, through both painters the canvas
  // uses, matches the plain painter pixel for pixel.
  void firstPaintMatchesPlainPainter_data() {
    QTest::addColumn<large_drawings::Kind>("kind");
    QTest::addColumn<int>("paths");
    QTest::addColumn<int>("segments");
    using large_drawings::Kind;
    QTest::newRow("spread over the whole range") << Kind::Spread << 3 << 1000;
    QTest::newRow("squeezed into 1000 x 700") << Kind::Squeezed << 3 << 1000;
    QTest::newRow("wandering in and out of view") << Kind::Wandering << 4 << 3000;
    QTest::newRow("zigzags just outside the view") << Kind::HuggingTheEdge << 2 << 2000;
    QTest::newRow("sharp corners farther out, their miters reaching in") << Kind::SpikesFromOutside << 1 << 2000;
    // Long enough in view that the picture does not keep its outline.
    QTest::newRow("one long path squeezed into 1000 x 700") << Kind::Squeezed << 1 << 12'000;
    // Enough that the area is soon covered, and most pieces are left out.
    QTest::newRow("three long paths squeezed into 1000 x 700") << Kind::Squeezed << 3 << 11'000;
  }

  void firstPaintMatchesPlainPainter() {
    QFETCH(large_drawings::Kind, kind);
    QFETCH(int, paths);
    QFETCH(int, segments);
    const std::vector<CBezierPath> drawing = large_drawings::Make(kind, paths, segments);
    const QImage plain = PlainPicture(drawing, kView);

    const QImage painted = RenderCanvas(kView, drawing, -1, marquee::Absent());
    QVERIFY2(painted == plain, qPrintable(FirstDifference(painted, plain)));

    QImage frame(kView, QImage::Format_ARGB32_Premultiplied);
    CCanvasPicture picture;
    {
      QPainter painter(&frame);
      picture.Paint(painter, kView, drawing, -1, marquee::Absent());
    }
    QVERIFY2(frame == plain, qPrintable(FirstDifference(frame, plain)));
  }

  // A sharp join just beyond the view's right edge points its spike into
  // the view while both its segments stay out of it; culling must keep them.
  // A join sharper than the miter limit allows is cut square at the limit,
  // ten widths out, and still shows.
  void spikeFromBeyondTheViewShows_data() {
    QTest::addColumn<double>("degrees");
    QTest::addColumn<int>("outside");
    QTest::newRow("6 degrees, mitred, 28 beyond") << 6.0 << 28;
    QTest::newRow("3 degrees, cut at the limit, 30 beyond") << 3.0 << 30;
    QTest::newRow("1 degree, cut at the limit, 36 beyond") << 1.0 << 36;
  }

  void spikeFromBeyondTheViewShows() {
    QFETCH(double, degrees);
    QFETCH(int, outside);
    const QSize size(200, 100);
    const CPoint join{size.width() + outside, 50};
    const double spread = 400 * std::tan(degrees * M_PI / 360);
    const CPoint upper{join.x + 400, join.y - static_cast<std::int32_t>(std::lround(spread))};
    const CPoint lower{join.x + 400, join.y + static_cast<std::int32_t>(std::lround(spread))};
    const std::vector<CBezierPath> drawing{CBezierPath::FromPoints({upper, upper, join, join, join, lower, lower})};
    const QImage plain = PlainPicture(drawing, size);
    QVERIFY2(HasCurvePixel(plain), "the spike reaches into the view");
    const QImage painted = RenderCanvas(size, drawing, -1, marquee::Absent());
    QVERIFY2(painted == plain, qPrintable(FirstDifference(painted, plain)));
  }

  // A long path squeezed into the view, shown at other scales and places:
  // the kept picture strokes it in pieces in device pixels.
  void keptPictureAtOtherScalesMatchesPlainPainter_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("placeX");
    QTest::addColumn<int>("placeY");
    QTest::newRow("zoomed in and moved") << 2.0 << 700 << 500;
    QTest::newRow("zoomed out") << 0.5 << -300 << -200;
    QTest::newRow("between the steps") << 1.5 << 250 << -40;
  }

  void keptPictureAtOtherScalesMatchesPlainPainter() {
    QFETCH(double, scale);
    QFETCH(int, placeX);
    QFETCH(int, placeY);
    CViewTransform view;
    view.ZoomAbout(scale, {0, 0});
    view.SetPlace(placeX, placeY);
    const std::vector<CBezierPath> drawing = large_drawings::Make(large_drawings::Kind::Squeezed, 1, 11'000);
    QImage frame(kView, QImage::Format_ARGB32_Premultiplied);
    CCanvasPicture picture;
    {
      QPainter painter(&frame);
      picture.Paint(painter, kView, drawing, -1, marquee::Absent(), view);
    }
    const QImage plain = PlainPicture(drawing, kView, view);
    QVERIFY2(frame == plain, qPrintable(FirstDifference(frame, plain)));
  }

  // A long current path drawn over a kept picture that covers most of its
  // area, with its handles, and again after one of its anchors is dragged
  // out to where only its miters reach, matches the plain painter.
  void longCurrentPathOverKeptPicture() {
    std::vector<CBezierPath> drawing = large_drawings::Make(large_drawings::Kind::Squeezed, 3, 11'000);
    const std::int32_t current = 1;
    CBezierPath& path = drawing[current];
    const std::int32_t anchor = 3 * 5'000;
    path.m_selected = {anchor, anchor + 3};
    path.SetGrabbed(anchor);
    QImage frame(kView, QImage::Format_ARGB32_Premultiplied);
    CCanvasPicture picture;
    const auto paint = [&] {
      QPainter painter(&frame);
      picture.Paint(painter, kView, drawing, current, marquee::Absent());
    };
    paint();
    QImage plain = RenderCanvas(kView, drawing, current, marquee::Absent());
    QVERIFY2(frame == plain, qPrintable(FirstDifference(frame, plain)));
    path.DragSelection(1150, 450);
    paint();
    plain = RenderCanvas(kView, drawing, current, marquee::Absent());
    QVERIFY2(frame == plain, qPrintable(FirstDifference(frame, plain)));
    // The drag kept the picture of the other paths.
    QCOMPARE(picture.RestartCount(), std::int64_t{1});
  }

  // A path that ends where it begins is joined there, however much of it
  // is left out elsewhere.
  void closedPathPartlyOutOfView_data() {
    QTest::addColumn<std::vector<CPoint>>("points");
    // Out to the right, down far below the view, and straight back to the
    // start: the middle segment is left out, and the closing corner (135
    // degrees) lies in view.
    QTest::newRow("closing corner in view")
        << std::vector<CPoint>{{100, 100}, {1000, 100}, {2000, 100}, {3000, 100}, {3000, 1000},
                               {3000, 2000}, {3000, 3000}, {2000, 2000}, {1000, 1000}, {100, 100}};
    // The same corner 30 pixels left of the view, turning almost all the way
    // round: only the spike of its miter reaches in.
    QTest::newRow("closing spike from outside")
        << std::vector<CPoint>{{-30, 500}, {-200, 501}, {-400, 502}, {-600, 503}, {-600, 5000},
                               {-600, 6000}, {-700, 5000}, {-300, 499}, {-200, 500}, {-30, 500}};
  }

  void closedPathPartlyOutOfView() {
    QFETCH(std::vector<CPoint>, points);
    const std::vector<CBezierPath> drawing{CBezierPath::FromPoints(points)};
    const QImage plain = PlainPicture(drawing, kView);
    const QImage painted = RenderCanvas(kView, drawing, -1, marquee::Absent());
    QVERIFY2(painted == plain, qPrintable(FirstDifference(painted, plain)));
    QImage frame(kView, QImage::Format_ARGB32_Premultiplied);
    CCanvasPicture picture;
    {
      QPainter painter(&frame);
      picture.Paint(painter, kView, drawing, -1, marquee::Absent());
    }
    QVERIFY2(frame == plain, qPrintable(FirstDifference(frame, plain)));
  }

  // The answers kept from one paint to the next follow every edit and every
  // change of the visible area.
  void rememberedCullingFollowsEdits() {
    CBezierPath path = large_drawings::Make(large_drawings::Kind::Wandering, 1, 3000).front();
    const QRectF view(0, 0, 1920, 1080);
    const double reach = 22.0;
    CSegmentVisibility visibility;
    const QPainterPath before = visibility.VisibleChain(path, view, reach);
    QCOMPARE(before, stroke_culling::VisibleChain(path, view, reach));
    // Pull one segment in three through the view by its control points.
    for (std::size_t i = 1; i + 1 < path.m_points.size(); i += 9) {
      path.m_points[i] = path.m_points[i + 1] = CPoint{960, 540};
    }
    const QPainterPath edited = visibility.VisibleChain(path, view, reach);
    QCOMPARE(edited, stroke_culling::VisibleChain(path, view, reach));
    QVERIFY(edited.elementCount() > before.elementCount());
    const QRectF elsewhere(-50'000, -50'000, 800, 600);
    QCOMPARE(visibility.VisibleChain(path, elsewhere, reach), stroke_culling::VisibleChain(path, elsewhere, reach));
    path.m_points.resize(7);
    QCOMPARE(visibility.VisibleChain(path, elsewhere, reach), stroke_culling::VisibleChain(path, elsewhere, reach));
  }

  // Handles are drawn only where they can show: the view-sized picture
  // equals the same corner of a picture four times as large, where the
  // handles near the view's edges are all drawn.
  void handlesOutsideTheViewLeaveNoTrace_data() {
    QTest::addColumn<large_drawings::Kind>("kind");
    QTest::newRow("wandering") << large_drawings::Kind::Wandering;
    QTest::newRow("zigzags just outside the view") << large_drawings::Kind::HuggingTheEdge;
  }

  void handlesOutsideTheViewLeaveNoTrace() {
    QFETCH(large_drawings::Kind, kind);
    std::vector<CBezierPath> drawing = large_drawings::Make(kind, 1, 2000);
    for (std::int32_t i = 0; i < 6000; i += 6) drawing[0].m_selected.push_back(i);
    const QImage view = RenderCanvas(kView, drawing, 0, marquee::Absent());
    const QImage large = RenderCanvas(kView * 2, drawing, 0, marquee::Absent()).copy(QRect(QPoint(0, 0), kView));
    QVERIFY2(view == large, qPrintable(FirstDifference(view, large)));
  }
};

QTEST_MAIN(TestStrokeCulling)
#include "TestStrokeCulling.moc"
