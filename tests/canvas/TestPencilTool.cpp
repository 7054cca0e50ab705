#include <QtTest>

#include <cmath>
#include <numbers>
#include <vector>

#include "canvas/CNimloStudioView.h"
#include "canvas/tools/CPencilTool.h"
#include "model/CNimloStudioDoc.h"
#include "model/CurveFitting.h"

using Points = std::vector<CPoint>;
Q_DECLARE_METATYPE(Points)

namespace {

struct Canvas {
  CNimloStudioDoc doc;
  CNimloStudioView view;

  Canvas() {
    doc.OnNewDocument();
    doc.AddView(&view);
    view.OnInitialUpdate();
    view.resize(QSize(400, 300));
    view.show();
    doc.UseTool(TOOL_PENCIL);
  }

  QWidget* Surface() { return view.viewport(); }

  // A stroke of the mouse through the screen points.
  void Stroke(const Points& screen) {
    QTest::mousePress(Surface(), Qt::LeftButton, {}, QPoint(screen.front().x, screen.front().y));
    for (std::size_t i = 1; i < screen.size(); ++i) QTest::mouseMove(Surface(), QPoint(screen[i].x, screen[i].y));
    QTest::mouseRelease(Surface(), Qt::LeftButton, {}, QPoint(screen.back().x, screen.back().y));
  }
};

// Round a circle on the screen, a point every pixel or two of arc.
Points ScreenCircle(int cx, int cy, int radius) {
  Points points;
  const int count = static_cast<int>(2 * std::numbers::pi * radius / 1.5);
  for (int i = 0; i <= count; ++i) {
    const double a = 2 * std::numbers::pi * i / count;
    points.push_back(CPoint{static_cast<std::int32_t>(std::lround(cx + radius * std::cos(a))),
                            static_cast<std::int32_t>(std::lround(cy + radius * std::sin(a)))});
  }
  return points;
}

double DistanceToCurve(CPoint p, const Points& fitted) {
  double best = INFINITY;
  for (std::size_t i = 0; i + 3 < fitted.size(); i += 3) {
    for (int k = 0; k <= 200; ++k) {
      const double t = k / 200.0;
      const double s = 1 - t;
      const double x = s * s * s * fitted[i].x + 3 * s * s * t * fitted[i + 1].x + 3 * s * t * t * fitted[i + 2].x +
                       t * t * t * fitted[i + 3].x;
      const double y = s * s * s * fitted[i].y + 3 * s * s * t * fitted[i + 1].y + 3 * s * t * t * fitted[i + 2].y +
                       t * t * t * fitted[i + 3].y;
      best = std::min(best, std::hypot(x - p.x, y - p.y));
    }
  }
  return best;
}

}  // namespace

class TestPencilTool : public QObject {
  Q_OBJECT

 private slots:
  // A stroke leaves one new path: a few anchors within the tolerance of the
  // mouse, in the current style, current; one step, which undo takes back.
  void strokeBecomesOneFittedPath() {
    Canvas canvas;
    PathStyle style;
    style.widthMilli = 9000;
    style.fill = Rgba{10, 20, 30, 255};
    canvas.doc.m_currentStyle = style;
    const Points stroke = ScreenCircle(200, 150, 100);
    canvas.Stroke(stroke);
    QCOMPARE(canvas.doc.PathCount(), 1);
    const CBezierPath& path = canvas.doc.m_paths[0];
    QCOMPARE(path.m_style, style);
    QCOMPARE(canvas.doc.m_currentPath, 0);
    QVERIFY2(path.m_points.size() <= 3 * 12 + 1, qPrintable(QString::number(path.m_points.size())));
    QCOMPARE(path.m_points.front(), stroke.front());
    QCOMPARE(path.m_points.back(), stroke.back());
    // The sampling of the curve adds its own small error to the bound.
    const double bound = CPencilTool::ToleranceAt(1.0) + curve_fitting::kRoundingSlack + 0.05;
    for (const CPoint p : stroke) QVERIFY(DistanceToCurve(p, path.m_points) <= bound);
    QCOMPARE(canvas.doc.History().StepCount(), std::size_t{1});
    canvas.doc.OnEditUndo();
    QCOMPARE(canvas.doc.PathCount(), 0);
  }

  void clickWithoutStrokeLeavesNothing() {
    Canvas canvas;
    canvas.Stroke(Points{{50, 50}});
    canvas.Stroke(Points{{50, 50}, {50, 50}});
    QCOMPARE(canvas.doc.PathCount(), 0);
    QCOMPARE(canvas.doc.History().StepCount(), std::size_t{0});
    QVERIFY(!canvas.doc.IsModified());
  }

  // Each stroke is a path and a step of its own, after those already there.
  void strokesAddPaths() {
    Canvas canvas;
    canvas.Stroke(Points{{10, 10}, {60, 10}, {110, 10}});
    canvas.Stroke(Points{{10, 100}, {10, 150}});
    QCOMPARE(canvas.doc.PathCount(), 2);
    QCOMPARE(canvas.doc.m_paths[0].m_points, (Points{{10, 10}, {43, 10}, {77, 10}, {110, 10}}));
    QCOMPARE(canvas.doc.m_paths[1].m_points, (Points{{10, 100}, {10, 117}, {10, 133}, {10, 150}}));
    QCOMPARE(canvas.doc.History().StepCount(), std::size_t{2});
  }

  // The tolerance is two screen pixels: zoomed out, the same circle on the
  // screen is a circle four times larger in the drawing, fitted as loosely
  // in pixels; zoomed far in, never finer than the whole units the mouse
  // is recorded in.
  void toleranceFollowsTheZoom_data() {
    QTest::addColumn<double>("unitsPerPixel");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("100 %") << 1.0 << 2.0;
    QTest::newRow("25 %") << 4.0 << 8.0;
    QTest::newRow("200 %") << 0.5 << 1.0;
    QTest::newRow("800 %") << 0.125 << 1.0;
  }

  void toleranceFollowsTheZoom() {
    QFETCH(double, unitsPerPixel);
    QFETCH(double, tolerance);
    QCOMPARE(CPencilTool::ToleranceAt(unitsPerPixel), tolerance);
  }

  void zoomedOutStrokeIsInDrawingUnits() {
    Canvas canvas;
    canvas.view.ZoomAbout(0.25, QPoint(0, 0));
    canvas.Stroke(Points{{10, 10}, {60, 10}, {110, 10}});
    QCOMPARE(canvas.doc.PathCount(), 1);
    QCOMPARE(canvas.doc.m_paths[0].m_points.front(), (CPoint{40, 40}));
    QCOMPARE(canvas.doc.m_paths[0].m_points.back(), (CPoint{440, 40}));
  }
};

QTEST_MAIN(TestPencilTool)
#include "TestPencilTool.moc"
