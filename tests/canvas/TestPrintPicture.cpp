/*
 * Tests how a drawing gets onto a printed page. The tests build paths by hand and ask PictureArea
 * for the rectangle that holds their ink; most then paint that area with PaintPicture into a
 * QImage standing in for the page. FitToPage supplies the target rectangle where scaling matters,
 * while the tests that compare or count exact pixels use a target of the area's own size. Results
 * are judged by pixel colours, or against what RenderCanvas draws for the same paths. The tests
 * share no state.
 */
#include <QtTest>

#include <QPainter>

#include <vector>

#include "canvas/Marquee.h"
#include "canvas/picture/PrintPicture.h"
#include "CanvasPixels.h"
#include "RenderCanvas.h"

using namespace canvas_pixels;
using Paths = std::vector<CBezierPath>;
// Lets a list of paths travel through QVariant, which addColumn and QFETCH use for the data rows.
Q_DECLARE_METATYPE(Paths)

namespace {

// Control points on the line, at the thirds; wide enough for any coordinates.
CBezierPath Line(CPoint from, CPoint to) {
  // The product needs 64 bits: from -1'000'000'000 to 1'000'000'000 the difference still fits in
  // 32, but twice it, 4'000'000'000, does not. The two thirds come out at -333'333'334 and
  // 333'333'333.
  const auto at = [](std::int64_t a, std::int64_t b, int thirds) {
    return static_cast<std::int32_t>(a + (b - a) * thirds / 3);
  };
  const CPoint c1{at(from.x, to.x, 1), at(from.y, to.y, 1)};
  const CPoint c2{at(from.x, to.x, 2), at(from.y, to.y, 2)};
  return CBezierPath::FromPoints({from, c1, c2, to});
}

// Two straight segments meeting at (200, 20) at about 11 degrees: the mitre
// spikes well to the right of the corner point.
CBezierPath SharpCorner() {
  CBezierPath path = Line({20, 10}, {200, 20});
  const CBezierPath back = Line({200, 20}, {20, 30});
  std::vector<CPoint> points = path.m_points;
  // Skips the first point of the way back, since (200, 20) already ends the way out. That leaves 4
  // + 3 = 7 points, with anchors at 0, 3 and 6 and one shared corner, so the segments join instead
  // of ending in two caps.
  points.insert(points.end(), back.m_points.begin() + 1, back.m_points.end());
  return CBezierPath::FromPoints(points);
}

QImage White(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has uninitialised pixels, so it must be filled before anything is painted or
  // counted.
  image.fill(canvas_style::kBackground);
  return image;
}

}  // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its rows, so the names of a pair must stay in step.
class TestPrintPicture : public QObject {
  Q_OBJECT

 private slots:
  void fitToPage_data();
  void fitToPage();
  void pictureArea_data();
  void pictureArea();
  void pictureAreaHoldsEveryPaintedPixel_data();
  void pictureAreaHoldsEveryPaintedPixel();
  void paintsTheCanvasWithoutHandlesOrMarquee();
  void paintsStrokesLeftOfTheOrigin();
  void paintsNothingOutsideTheTarget();
};

void TestPrintPicture::fitToPage_data() {
  QTest::addColumn<QSizeF>("picture");
  QTest::addColumn<QRectF>("printable");
  QTest::addColumn<QRectF>("expected");
  QTest::newRow("same aspect fills") << QSizeF(100, 50) << QRectF(0, 0, 200, 100) << QRectF(0, 0, 200, 100);
  QTest::newRow("wider: full width, centred down")
      << QSizeF(200, 100) << QRectF(0, 0, 100, 100) << QRectF(0, 25, 100, 50);
  QTest::newRow("taller: full height, centred across")
      << QSizeF(100, 200) << QRectF(0, 0, 100, 100) << QRectF(25, 0, 50, 100);
  // The smaller ratio wins: min(300 / 100, 200 / 100) = 2 gives 200 x 200. The spare 100 across is
  // halved and added to the printable area's own left edge: 10 + 50 = 60.
  QTest::newRow("printable area away from the origin")
      << QSizeF(100, 100) << QRectF(10, 20, 300, 200) << QRectF(60, 20, 200, 200);
  // The canvas's starting extent on A4 at 600 dpi.
  QTest::newRow("square on A4 portrait") << QSizeF(100, 100) << QRectF(0, 0, 4960, 7016) << QRectF(0, 1028, 4960, 4960);
  QTest::newRow("landscape drawing on portrait page")
      << QSizeF(400, 100) << QRectF(0, 0, 800, 1000) << QRectF(0, 400, 800, 200);
  QTest::newRow("shrinks a huge picture") << QSizeF(1e9, 5e8) << QRectF(0, 0, 1000, 1000) << QRectF(0, 250, 1000, 500);
  // With a side of zero there is no scale to compute; an empty rectangle is expected, here and for
  // a missing printable area.
  QTest::newRow("empty picture") << QSizeF(0, 100) << QRectF(0, 0, 100, 100) << QRectF();
  QTest::newRow("no printable area") << QSizeF(100, 100) << QRectF(0, 0, 0, 0) << QRectF();
}

void TestPrintPicture::fitToPage() {
  QFETCH(QSizeF, picture);
  QFETCH(QRectF, printable);
  QFETCH(QRectF, expected);
  const QRectF fitted = print_picture::FitToPage(picture, printable);
  QCOMPARE(fitted, expected);
  // QRectF::contains is false for an empty rectangle, so those rows stop at the comparison. It is
  // also exact where QRectF's equality is fuzzy, so a result that rounds past the paper's edge
  // fails here.
  if (!fitted.isEmpty()) QVERIFY(printable.contains(fitted));
}

void TestPrintPicture::pictureArea_data() {
  QTest::addColumn<Paths>("paths");
  QTest::addColumn<QRect>("expected");
  // Whether the drawing leaves ink on a page of 200 x 300.
  QTest::addColumn<bool>("inked");
  QTest::newRow("empty drawing: the canvas's extent") << Paths{} << QRect(0, 0, 100, 100) << false;
  QTest::newRow("drawing inside the extent") << Paths{Line({10, 10}, {60, 40})} << QRect(0, 0, 100, 100) << true;
  // A lone anchor has no segment, so it must not stretch the area out to (500, 500).
  QTest::newRow("one point draws nothing")
      << Paths{CBezierPath::FromPoints({{500, 500}})} << QRect(0, 0, 100, 100) << false;
  // A flat cap ends at the anchor; the stroke is 4 wide about the line.
  QTest::newRow("line to the right") << Paths{Line({10, 10}, {300, 10})} << QRect(0, 0, 300, 100) << true;
  QTest::newRow("line below") << Paths{Line({10, 10}, {10, 250})} << QRect(0, 0, 100, 250) << true;
  // The stroke covers y from -22 to -18. United with the extent of 100 x 100 at the origin, the
  // area runs from -50 to 100 across and from -22 to 100 down, hence 150 x 122.
  QTest::newRow("left of and above the origin")
      << Paths{Line({-50, -20}, {50, -20})} << QRect(-50, -22, 150, 122) << true;
  // Scaled onto the page the stroke is far thinner than a pixel.
  QTest::newRow("across the whole coordinate range")
      << Paths{Line({-1'000'000'000, 50}, {1'000'000'000, 50})} << QRect(-1'000'000'000, 0, 2'000'000'000, 100)
      << false;
  QTest::newRow("several paths") << Paths{Line({10, 10}, {300, 10}), Line({10, 10}, {10, 250})}
                                 << QRect(0, 0, 300, 250) << true;
}

void TestPrintPicture::pictureArea() {
  QFETCH(Paths, paths);
  QFETCH(QRect, expected);
  QFETCH(bool, inked);
  const QRect area = print_picture::PictureArea(paths);
  QCOMPARE(area, expected);
  // Every area fits a page and paints there, however far it reaches.
  const QRectF target = print_picture::FitToPage(area.size(), QRectF(0, 0, 200, 300));
  QVERIFY(!target.isEmpty());
  QImage page = White(QSize(200, 300));
  QPainter painter(&page);
  print_picture::PaintPicture(painter, target, area, paths);
  painter.end();
  // The row across the whole range is scaled by 200 / 2'000'000'000, which leaves its stroke
  // 0.0000004 pixels wide, so no pixel takes the curve's colour.
  QCOMPARE(Count(page, canvas_style::kCurve) > 0, inked);
}

void TestPrintPicture::pictureAreaHoldsEveryPaintedPixel_data() {
  QTest::addColumn<Paths>("paths");
  QTest::newRow("sharp corner") << Paths{SharpCorner()};
  // Halfway along, y is (150 + 3 * 10 + 3 * 10 + 150) / 8 = 45, far above both anchors at 150, so
  // the anchors alone do not bound the curve.
  QTest::newRow("curve bulging past its anchors")
      << Paths{CBezierPath::FromPoints({{20, 150}, {20, 10}, {280, 10}, {280, 150}})};
  // The flat cap is square to the line, so one of its corners passes the last anchor, reaching
  // about (331.9, 223.7), and the other about (334.1, 220.3).
  QTest::newRow("diagonal") << Paths{Line({5, 5}, {333, 222})};
}

void TestPrintPicture::pictureAreaHoldsEveryPaintedPixel() {
  QFETCH(Paths, paths);
  const QRect area = print_picture::PictureArea(paths);
  // The canvas is 100 larger than the area each way, so ink past the right or bottom edge has
  // pixels to show up in. The rows keep their ink right of and below the origin, where canvas and
  // area coordinates agree.
  const QImage canvas = RenderCanvas(area.size() + QSize(100, 100), paths, -1, marquee::Absent());
  const QPoint stray = FirstStray(canvas, canvas_style::kCurve, [&](int x, int y) { return area.contains(x, y); });
  QCOMPARE(stray, QPoint(-1, -1));
}

void TestPrintPicture::paintsTheCanvasWithoutHandlesOrMarquee() {
  const Paths paths{SharpCorner(), CBezierPath::FromPoints({{20, 150}, {20, 60}, {280, 60}, {280, 150}})};
  const QRect area = print_picture::PictureArea(paths);
  QImage printed = White(area.size());
  QPainter painter(&printed);
  // A target of the area's own size means a scale of 1, which is what allows the pixel for pixel
  // comparison with the canvas.
  print_picture::PaintPicture(painter, QRectF(QPointF(0, 0), area.size()), area, paths);
  painter.end();
  const QImage canvas = RenderCanvas(area.size(), paths, -1, marquee::Absent());
  QCOMPARE(printed, canvas);
  // The window shows handles and the marquee over the same curves.
  const QImage window = RenderCanvas(area.size(), paths, 1, CRect{5, 5, 90, 90});
  // Proves that handles would be counted if they were drawn; without it the zero count for the
  // print could pass for the wrong reason.
  QVERIFY(Count(window, canvas_style::kHandle) > 0);
  QCOMPARE(Count(printed, canvas_style::kHandle), 0);
  QCOMPARE(Count(printed, canvas_style::kMarquee), 0);
}

void TestPrintPicture::paintsStrokesLeftOfTheOrigin() {
  const Paths paths{Line({-50, -20}, {50, -20})};
  const QRect area = print_picture::PictureArea(paths);
  QImage printed = White(area.size());
  QPainter painter(&printed);
  print_picture::PaintPicture(painter, QRectF(QPointF(0, 0), area.size()), area, paths);
  painter.end();
  // Canvas point (x, y) lands at (x + 50, y + 22).
  QCOMPARE(At(printed, 0, 2), Name(canvas_style::kCurve));
  QCOMPARE(At(printed, 99, 2), Name(canvas_style::kCurve));
  QCOMPARE(At(printed, 100, 2), Name(canvas_style::kBackground));
  QCOMPARE(At(printed, 60, 10), Name(canvas_style::kBackground));
  // The line is 100 long and 4 wide with its edges on pixel boundaries, so exactly 400 pixels are
  // inked and none is blended.
  QCOMPARE(Count(printed, canvas_style::kCurve), 100 * 4);
}

void TestPrintPicture::paintsNothingOutsideTheTarget() {
  const Paths paths{Line({10, 50}, {90, 50})};
  const QRect area = print_picture::PictureArea(paths);
  QImage page(300, 500, QImage::Format_ARGB32_Premultiplied);
  // A colour that neither the background nor the curve uses, so untouched pixels can be told from
  // painted background.
  page.fill(Qt::red);
  const QRectF target = print_picture::FitToPage(area.size(), QRectF(0, 0, 300, 500));
  QPainter painter(&page);
  print_picture::PaintPicture(painter, target, area, paths);
  painter.end();
  QCOMPARE(target, QRectF(0, 100, 300, 300));
  // Red stays outside the target; inside it is the picture, three times as large.
  QCOMPARE(page.pixel(150, 99), QColor(Qt::red).rgba());
  // The target covers rows 100 to 399, so rows 99 and 400 are the nearest ones outside it.
  QCOMPARE(page.pixel(150, 400), QColor(Qt::red).rgba());
  QCOMPARE(At(page, 150, 100), Name(canvas_style::kBackground));
  QCOMPARE(At(page, 150, 250), Name(canvas_style::kCurve));
  QCOMPARE(At(page, 20, 250), Name(canvas_style::kBackground));
  // The line starts at x = 10, which lands at 30 on the page: 20 is still background and 40 is
  // ink. Its y of 50 lands at 100 + 3 * 50 = 250.
  QCOMPARE(At(page, 40, 250), Name(canvas_style::kCurve));
}

// The Q_OBJECT class is defined in a .cpp file, so moc's output has to be included here, after the
// class.
QTEST_MAIN(TestPrintPicture)
#include "TestPrintPicture.moc"
