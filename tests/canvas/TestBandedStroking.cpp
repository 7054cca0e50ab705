#include <QtTest>

#include <QPainter>

#include <functional>
#include <random>
#include <vector>

#include "canvas/picture/BandedStroking.h"
#include "canvas/picture/CanvasPainter.h"
#include "canvas/CanvasStyle.h"

namespace {

using MakeDrawing = std::function<std::vector<CBezierPath>()>;

constexpr QSize kSize(240, 180);

// Sharp up-and-down turns all over the picture's height: every corner is a
// miter spike pointing up or down, so that wherever the bands' borders fall,
// some spikes and some curves cross them.
std::vector<CBezierPath> Spikes() {
  std::vector<CBezierPath> drawing;
  for (int column = 0; column < 12; ++column) {
    std::vector<CPoint> points{{5 + 20 * column, 170}};
    for (int turn = 0; turn < 6; ++turn) {
      const CPoint from = points.back();
      // Tops and bottoms at heights that differ from column to column.
      const int y = turn % 2 == 0 ? 8 + (7 * column + 13 * turn) % 60 : 110 + (11 * column + 5 * turn) % 60;
      const CPoint to{from.x + 1 + turn % 3, y};
      points.insert(points.end(), {from, to, to});
    }
    drawing.push_back(CBezierPath::FromPoints(std::move(points)));
  }
  return drawing;
}

// Curves crossing one another and every border, from a fixed seed, some
// reaching far out of the picture.
std::vector<CBezierPath> Tangle() {
  std::mt19937 random(20261215);
  std::uniform_int_distribution<int> x(-60, 300);
  std::uniform_int_distribution<int> y(-60, 240);
  std::vector<CBezierPath> drawing;
  for (int n = 0; n < 60; ++n) {
    std::vector<CPoint> points;
    for (int i = 0; i < 3 * 8 + 1; ++i) points.push_back({x(random), y(random)});
    drawing.push_back(CBezierPath::FromPoints(std::move(points)));
  }
  return drawing;
}

// Long flat lines lying along rows, some on the borders of an even split.
std::vector<CBezierPath> Flat() {
  std::vector<CBezierPath> drawing;
  for (const int y : {0, 44, 45, 46, 89, 90, 91, 135, 179}) {
    drawing.push_back(CBezierPath::FromPoints({{-10, y}, {80, y}, {160, y}, {250, y}}));
  }
  return drawing;
}

QImage White() {
  QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
  image.fill(canvas_style::kBackground);
  return image;
}

// The pixels of drawing each path whole, one after the other.
QImage DrawnWhole(const std::vector<CBezierPath>& drawing, const CViewTransform& view) {
  QImage image = White();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  ApplyView(painter, view);
  for (const CBezierPath& path : drawing) path.Draw(painter);
  return image;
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

Q_DECLARE_METATYPE(MakeDrawing)

class TestBandedStroking : public QObject {
  Q_OBJECT

 private slots:
  // Stroked in any number of bands, the picture is the one of stroking each
  // path whole: no pixel of a curve or spike crossing a border is lost or
  // doubled, at views that enlarge, shrink and move the drawing.
  void bandsGiveThePixelsOfWholeStrokes_data() {
    QTest::addColumn<MakeDrawing>("drawing");
    QTest::addColumn<int>("bands");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("place");
    const std::vector<std::pair<const char*, MakeDrawing>> drawings{
        {"spikes", Spikes}, {"tangle", Tangle}, {"flat", Flat}};
    for (const auto& [name, drawing] : drawings) {
      // One band; an even and an odd split; a row each; more bands than rows.
      for (const int bands : {1, 2, 3, 7, 180, 1000}) {
        QTest::addRow("%s, %d bands", name, bands) << drawing << bands << 1.0 << 0;
      }
      QTest::addRow("%s, 3 bands, enlarged and moved", name) << drawing << 3 << 2.5 << 40;
      QTest::addRow("%s, 4 bands, shrunk", name) << drawing << 4 << 0.5 << -20;
    }
  }
  void bandsGiveThePixelsOfWholeStrokes() {
    QFETCH(MakeDrawing, drawing);
    QFETCH(int, bands);
    QFETCH(double, scale);
    QFETCH(int, place);
    CViewTransform view;
    view.ZoomAbout(scale, {0, 0});
    view.SetPlace(place, place / 2);
    const std::vector<CBezierPath> paths = drawing();
    std::vector<const CBezierPath*> strokes;
    for (const CBezierPath& path : paths) strokes.push_back(&path);

    QImage banded = White();
    banded_stroking::Stroke(banded, view, strokes, bands);
    const QImage whole = DrawnWhole(paths, view);
    QVERIFY2(banded == whole, qPrintable(FirstDifference(banded, whole)));
  }

  // The bands cover every row once, whatever the split.
  void bandsCoverEveryRowOnce_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bands");
    QTest::newRow("even") << 180 << 2;
    QTest::newRow("uneven") << 181 << 3;
    QTest::newRow("a row each") << 5 << 5;
    QTest::newRow("more bands than rows") << 3 << 8;
  }
  void bandsCoverEveryRowOnce() {
    QFETCH(int, height);
    QFETCH(int, bands);
    const QSize size(10, height);
    std::vector<int> covered(static_cast<std::size_t>(height), 0);
    for (int band = 0; band < bands; ++band) {
      const QRect rows = banded_stroking::Band(size, band, bands);
      if (rows.isEmpty()) continue;
      QCOMPARE(rows.left(), 0);
      QCOMPARE(rows.width(), size.width());
      QVERIFY(rows.top() >= 0 && rows.bottom() < height);
      for (int y = rows.top(); y <= rows.bottom(); ++y) ++covered[static_cast<std::size_t>(y)];
    }
    for (int y = 0; y < height; ++y) QVERIFY2(covered[static_cast<std::size_t>(y)] == 1, qPrintable(QString::number(y)));
  }
};

QTEST_MAIN(TestBandedStroking)
#include "TestBandedStroking.moc"
