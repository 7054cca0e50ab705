#include <QtTest>

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

#include "LargeDrawings.h"
#include "canvas/picture/CCoverageMap.h"
#include "canvas/CanvasStyle.h"
#include "canvas/picture/CurveOutline.h"
#include "canvas/picture/PieceStroking.h"
#include "canvas/picture/StrokeCulling.h"

namespace {

using MakePoints = std::function<std::vector<CPoint>()>;

QString FirstDifference(const QImage& a, const QImage& b) {
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) return QStringLiteral("first difference at (%1, %2)").arg(x).arg(y);
    }
  }
  return {};
}

double DistanceToSegment(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double length2 = QPointF::dotProduct(ab, ab);
  const double t = length2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - a, ab) / length2, 0.0, 1.0);
  const QPointF d = p - (a + t * ab);
  return std::hypot(d.x(), d.y());
}

// A chain that turns back on itself at every anchor, between two columns:
// every join is a miter cut off at its limit, or nearly.
std::vector<CPoint> Zigzag(int left, int right, int top, int step, int segments) {
  std::vector<CPoint> points{{left, top}};
  for (int s = 0; s < segments; ++s) {
    const int from = s % 2 == 0 ? left : right;
    const int to = s % 2 == 0 ? right : left;
    const int y = top + (s + 1) * step;
    points.push_back({from + (to - from) / 3, y - step});
    points.push_back({from + 2 * (to - from) / 3, y});
    points.push_back({to, y});
  }
  return points;
}

// Random segments within an area, a third of them with a control point on
// its anchor, so that the toolkit takes the tangent from elsewhere.
std::vector<CPoint> Scribble(QRect area, int segments, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> x(area.left(), area.right());
  std::uniform_int_distribution<int> y(area.top(), area.bottom());
  std::uniform_int_distribution<int> kind(0, 2);
  std::vector<CPoint> points{{x(random), y(random)}};
  for (int s = 0; s < segments; ++s) {
    const CPoint from = points.back();
    const CPoint to{x(random), y(random)};
    switch (kind(random)) {
      case 0:
        points.insert(points.end(), {from, {x(random), y(random)}, to});
        break;
      case 1:
        points.insert(points.end(), {{x(random), y(random)}, to, to});
        break;
      default:
        points.insert(points.end(), {{x(random), y(random)}, {x(random), y(random)}, to});
    }
  }
  return points;
}

}  // namespace

Q_DECLARE_METATYPE(MakePoints)

class TestPieceStroking : public QObject {
  Q_OBJECT

 private slots:
  // A 40 x 24 image, white but for one black block; an area counts as
  // covered when every pixel it meets is black, or it meets no pixel.
  void coverageFollowsTheImage_data() {
    QTest::addColumn<QRect>("black");
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<bool>("covered");
    const QRect block(0, 0, 16, 16);
    QTest::newRow("nothing black") << QRect() << QRectF(1, 1, 2, 2) << false;
    QTest::newRow("within the block") << block << QRectF(4.2, 4.2, 3, 3) << true;
    QTest::newRow("the whole block") << block << QRectF(0, 0, 15.9, 15.9) << true;
    QTest::newRow("reaching one pixel past the block") << block << QRectF(10, 10, 6.5, 2) << false;
    QTest::newRow("ending on the block's edge meets the pixel beyond") << block << QRectF(10, 10, 6, 2) << false;
    QTest::newRow("outside the image") << QRect() << QRectF(-50, -50, 10, 10) << true;
    QTest::newRow("beyond the right and bottom edges") << QRect() << QRectF(40, 24, 5, 5) << true;
    QTest::newRow("partly outside, the rest black") << block << QRectF(-10, -10, 14, 14) << true;
    QTest::newRow("partly outside, the rest white") << QRect() << QRectF(-10, -10, 14, 14) << false;
    QTest::newRow("black block in the far corner") << QRect(24, 8, 16, 16) << QRectF(30, 20, 20, 20) << true;
  }

  void coverageFollowsTheImage() {
    QFETCH(QRect, black);
    QFETCH(QRectF, area);
    QFETCH(bool, covered);
    QImage image(40, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(canvas_style::kBackground);
    if (!black.isNull()) QPainter(&image).fillRect(black, QColor::fromRgba(canvas_style::kCurve));
    CCoverageMap map;
    map.Reset(image.size());
    map.Touch(QRectF(0, 0, 40, 24));
    map.Refresh(image);
    QCOMPARE(map.Covered(area), covered);
    // Starting afresh forgets what was known.
    map.Reset(image.size());
    QCOMPARE(map.Covered(area), !QRectF(0, 0, 40, 24).intersects(area));
  }

  // Every pixel a join paints lies within half the width of one of its two
  // segments or within the room of its spokes: a sharp corner whose miter
  // is left out of that bound would let a piece that changes pixels be
  // skipped.
  void spokesBoundWhatTheJoinPaints_data() {
    QTest::addColumn<double>("turn");
    QTest::addColumn<double>("direction");
    for (const double turn : {0.0, 30.0, 90.0, 120.0, 150.0, 165.0, 172.0, 176.0, 178.0, 179.0, 179.7, 180.0}) {
      for (const double direction : {0.0, 33.0, 90.0, 217.0}) {
        QTest::addRow("turn %g, heading %g", turn, direction) << turn << direction;
      }
    }
  }

  void spokesBoundWhatTheJoinPaints() {
    QFETCH(double, turn);
    QFETCH(double, direction);
    const double radians = direction * std::numbers::pi / 180;
    const double turned = radians + turn * std::numbers::pi / 180;
    const QPointF a(std::cos(radians), std::sin(radians));
    const QPointF b(std::cos(turned), std::sin(turned));
    const QPointF at(100.3, 100.6);
    // The second segment is the shorter, so that turning all the way back
    // does not end the chain where it began, which would close it.
    QPainterPath chain;
    chain.moveTo(at - 60 * a);
    chain.cubicTo(at - 40 * a, at - 20 * a, at);
    chain.cubicTo(at + 20 * b, at + 40 * b, at + 50 * b);
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(canvas_style::kBackground);
    {
      QPainter painter(&image);
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.strokePath(chain, curve_outline::CurvePen());
    }
    const double halfWidth = canvas_style::kCurveWidth / 2.0;
    const piece_stroking::JoinSpokes spokes =
        piece_stroking::SpokesOf(20 * a, 20 * b, halfWidth, canvas_style::kCurveWidth * canvas_style::kMiterLimit);
    const double slack = stroke_culling::kRasterSlack;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.pixel(x, y) != canvas_style::kCurve) continue;
        const QPointF p(x + 0.5, y + 0.5);
        const bool nearCurve = DistanceToSegment(p, at - 60 * a, at) <= halfWidth + slack ||
                               DistanceToSegment(p, at, at + 50 * b) <= halfWidth + slack;
        const bool nearSpokes = DistanceToSegment(p, at, at + spokes.forward) <= spokes.room + slack ||
                                DistanceToSegment(p, at, at + spokes.backward) <= spokes.room + slack;
        if (!nearCurve && !nearSpokes) {
          QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) painted out of bounds").arg(x).arg(y)));
        }
      }
    }
  }

  // Stroked in pieces over a picture that already shows some black, a
  // chain leaves exactly the pixels that stroking it whole leaves.
  void piecesPaintWhatTheWholeChainPaints_data() {
    QTest::addColumn<MakePoints>("points");
    QTest::addColumn<QRect>("black");
    QTest::addColumn<QTransform>("view");
    const MakePoints zigzag = [] { return Zigzag(60, 340, 10, 3, 90); };
    const MakePoints scribble = [] { return Scribble(QRect(50, 40, 300, 220), 600, 7); };
    const MakePoints crowd = [] { return Scribble(QRect(100, 60, 200, 180), 3000, 11); };
    // Back where it began, with a sharp corner there: the toolkit joins the
    // two ends of a closed chain.
    const MakePoints closed = [] {
      std::vector<CPoint> points = Zigzag(60, 340, 10, 3, 89);
      points.insert(points.end(), {{320, 250}, {320, 10}, points.front()});
      return points;
    };
    // Round a square again and again, the first time leaving its corner
    // heading the other way: a piece of a whole number of rounds that
    // began there would be joined there, with a miter the chain never has.
    const MakePoints rounds = [] {
      const CPoint a{200, 150}, b{200, 60}, c{120, 60}, d{120, 150};
      std::vector<CPoint> points{a, {150, 150}, {200, 100}, b};
      const CPoint corners[] = {b, c, d, a};
      for (int s = 1; s < 49; ++s) {
        const CPoint from = corners[(s - 1) % 4];
        const CPoint to = corners[s % 4];
        points.insert(points.end(), {from, to, to});
      }
      return points;
    };
    // Points on so few places that runs of segments often end where they
    // began, and single segments are loops.
    const MakePoints knot = [] { return Scribble(QRect(180, 130, 6, 6), 1500, 5); };
    const MakePoints spread = [] {
      std::vector<CPoint> points;
      for (const CBezierPath& path : large_drawings::Make(large_drawings::Kind::Wandering, 1, 400)) {
        points = path.m_points;
      }
      return points;
    };
    const QTransform none;
    QTest::newRow("zigzag of sharp joins, nothing black") << zigzag << QRect() << none;
    QTest::newRow("zigzag over a black block") << zigzag << QRect(90, 0, 220, 300) << none;
    QTest::newRow("zigzag, spikes reaching into white beside black") << zigzag << QRect(0, 0, 330, 300) << none;
    QTest::newRow("scribble, nothing black") << scribble << QRect() << none;
    QTest::newRow("scribble over half black") << scribble << QRect(0, 0, 200, 300) << none;
    QTest::newRow("crowded scribble covers its own area") << crowd << QRect() << none;
    QTest::newRow("scribble zoomed in and moved")
        << scribble << QRect(100, 50, 150, 150) << QTransform(2, 0, 0, 2, -150, -100);
    QTest::newRow("scribble zoomed out") << scribble << QRect(60, 40, 60, 100) << QTransform::fromScale(0.5, 0.5);
    QTest::newRow("closed zigzag, nothing black") << closed << QRect() << none;
    QTest::newRow("closed zigzag, its closing corner near white") << closed << QRect(70, 0, 330, 300) << none;
    QTest::newRow("rounds of a square") << rounds << QRect() << none;
    QTest::newRow("knot of loops") << knot << QRect() << none;
    QTest::newRow("knot of loops, zoomed in") << knot << QRect(0, 0, 200, 300) << QTransform(8, 0, 0, 8, -1300, -900);
    QTest::newRow("wandering in and out of the picture") << spread << QRect(0, 0, 400, 150) << none;
  }

  void piecesPaintWhatTheWholeChainPaints() {
    QFETCH(MakePoints, points);
    QFETCH(QRect, black);
    QFETCH(QTransform, view);
    const CBezierPath path = CBezierPath::FromPoints(points());
    QImage whole(400, 300, QImage::Format_ARGB32_Premultiplied);
    whole.fill(canvas_style::kBackground);
    if (!black.isNull()) QPainter(&whole).fillRect(black, QColor::fromRgba(canvas_style::kCurve));
    QImage pieces = whole.copy();
    {
      QPainter painter(&whole);
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setWorldTransform(view);
      painter.strokePath(curve_outline::Chain(path), curve_outline::CurvePen());
    }
    CCoverageMap coverage;
    coverage.Reset(pieces.size());
    coverage.Touch(QRectF(QPointF(0, 0), QSizeF(pieces.size())));
    coverage.Refresh(pieces);
    {
      QPainter painter(&pieces);
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setWorldTransform(view);
      // What each piece paints is known before the next one is asked about.
      const auto stroked = [&](const QRectF& area) {
        coverage.Touch(area);
        coverage.Refresh(pieces);
      };
      QVERIFY(piece_stroking::StrokeUncovered(painter, path, curve_outline::CurvePen(), coverage, stroked));
    }
    QVERIFY2(pieces == whole, qPrintable(FirstDifference(pieces, whole)));
  }

  // A transform the reach cannot follow is refused, and nothing is painted.
  void refusesRotatedPainter() {
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    image.fill(canvas_style::kBackground);
    const QImage before = image.copy();
    CCoverageMap coverage;
    coverage.Reset(image.size());
    QPainter painter(&image);
    painter.rotate(30);
    QVERIFY(!piece_stroking::StrokeUncovered(painter, CBezierPath::FromPoints(Zigzag(5, 40, 5, 4, 8)),
                                             curve_outline::CurvePen(), coverage, {}));
    painter.end();
    QCOMPARE(image, before);
  }
};

QTEST_MAIN(TestPieceStroking)
#include "TestPieceStroking.moc"
