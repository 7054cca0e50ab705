#include <QtTest>

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cmath>
#include <vector>

#include "CanvasPixels.h"
#include "RenderCanvas.h"
#include "canvas/CNimloStudioView.h"
#include "canvas/Marquee.h"
#include "canvas/navigation/CanvasNavigation.h"
#include "canvas/picture/CCanvasPicture.h"
#include "canvas/picture/DrawingBounds.h"
#include "model/CNimloStudioDoc.h"

using Points = std::vector<CPoint>;
Q_DECLARE_METATYPE(Points)
Q_DECLARE_METATYPE(CPoint)

namespace {

// A document with a canvas view attached and shown, as the application sets
// it up, and the view put at a scale and place.
struct ZoomedCanvas {
  CNimloStudioDoc doc;
  CNimloStudioView view;

  explicit ZoomedCanvas(QSize size = QSize(300, 200)) {
    doc.OnNewDocument();
    doc.AddView(&view);
    view.resize(size);
    view.show();
    view.OnInitialUpdate();
  }

  // Scale about the top-left corner, then scroll by the given pixels.
  void ViewAt(double scale, int placeX = 0, int placeY = 0) {
    view.ZoomAbout(scale, QPoint(0, 0));
    view.ScrollBy(placeX, placeY);
  }

  QWidget* Surface() { return view.viewport(); }
  void Press(CPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mousePress(Surface(), b, {}, QPoint(p.x, p.y)); }
  void Move(CPoint p) { QTest::mouseMove(Surface(), QPoint(p.x, p.y)); }
  void Release(CPoint p, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseRelease(Surface(), b, {}, QPoint(p.x, p.y));
  }
  void Click(CPoint p) { QTest::mouseClick(Surface(), Qt::LeftButton, {}, QPoint(p.x, p.y)); }
  void Wheel(QPoint at, QPoint angle, Qt::KeyboardModifiers modifiers) {
    QWheelEvent event(QPointF(at), QPointF(Surface()->mapToGlobal(at)), QPoint(), angle, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Surface(), &event);
  }
  void AddPath(const Points& points) { doc.m_paths.push_back(CBezierPath::FromPoints(points)); }
  CPoint Screen(CPoint drawing) const { return view.View().ScreenPixelOf(drawing); }
  QImage Shown() { return Surface()->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }
};

int NonWhiteInColumn(const QImage& image, int x) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) n += image.pixel(x, y) != canvas_style::kBackground ? 1 : 0;
  return n;
}

}  // namespace

class TestCanvasZoom : public QObject {
  Q_OBJECT

 private slots:
  // The reach stays five screen pixels: a press on the point's screen square
  // hits it at 400 % as at 25 %, one pixel further does not.
  void pressOnAPointsScreenSquareHitsIt_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("place");
    QTest::addColumn<CPoint>("point");
    QTest::newRow("400 %") << 4.0 << 0 << CPoint{30, 20};
    QTest::newRow("400 % scrolled") << 4.0 << -100 << CPoint{-10, 5};
    QTest::newRow("25 %") << 0.25 << 0 << CPoint{400, 200};
    QTest::newRow("25 % scrolled") << 0.25 << 50 << CPoint{1000, 600};
  }

  void pressOnAPointsScreenSquareHitsIt() {
    QFETCH(double, scale);
    QFETCH(int, place);
    QFETCH(CPoint, point);
    ZoomedCanvas canvas;
    canvas.AddPath({point, point + CPoint{2000, 0}});
    canvas.doc.OnToolSelect();
    canvas.ViewAt(scale, place, place);
    const CPoint on = canvas.Screen(point);
    for (const int dx : {-5, -4, 0, 4, 5}) {
      for (const int dy : {-5, -4, 0, 4, 5}) {
        canvas.Click(on + CPoint{dx, dy});
        const bool near = std::abs(dx) < 5 && std::abs(dy) < 5;
        const std::vector<std::int32_t> expected = near ? std::vector<std::int32_t>{0} : std::vector<std::int32_t>{};
        QVERIFY2(canvas.doc.m_paths[0].m_selected == expected,
                 qPrintable(QStringLiteral("offset (%1, %2)").arg(dx).arg(dy)));
      }
    }
  }

  // The pen's control points lie at the thirds in drawing units, and clicks
  // between drawing units are truncated toward zero.
  void penThirdsInDrawingUnits_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<CPoint>("first");
    QTest::addColumn<CPoint>("second");
    QTest::addColumn<Points>("expected");
    QTest::newRow("400 %") << 4.0 << CPoint{40, 40} << CPoint{160, 100}
                           << Points{{10, 10}, {20, 15}, {30, 20}, {40, 25}};
    QTest::newRow("400 % between units") << 4.0 << CPoint{43, 41} << CPoint{163, 103}
                                         << Points{{10, 10}, {20, 15}, {30, 20}, {40, 25}};
    QTest::newRow("25 %") << 0.25 << CPoint{10, 10} << CPoint{40, 25}
                          << Points{{40, 40}, {80, 60}, {120, 80}, {160, 100}};
  }

  void penThirdsInDrawingUnits() {
    QFETCH(double, scale);
    QFETCH(CPoint, first);
    QFETCH(CPoint, second);
    QFETCH(Points, expected);
    ZoomedCanvas canvas;
    canvas.doc.OnToolPen();
    canvas.ViewAt(scale);
    canvas.Click(first);
    canvas.Click(second);
    QCOMPARE(canvas.doc.m_paths.at(0).m_points, expected);
  }

  // Strokes scale with the drawing; handles and the marquee keep their pixels.
  void strokesScaleWhileHandlesKeepTheirSize() {
    ZoomedCanvas canvas;
    canvas.AddPath({{10, 20}, {20, 20}, {40, 20}, {50, 20}});
    canvas.doc.m_currentPath = 0;
    canvas.view.m_marquee = CRect{60, 30, 70, 35};
    canvas.ViewAt(2.0);
    const QImage shown = canvas.Shown();
    QCOMPARE(shown, RenderCanvas(canvas.Surface()->size(), canvas.doc.m_paths, 0, canvas.view.m_marquee,
                                 canvas.view.View()));
    // The middle third is curve only: 4 units wide are 8 pixels.
    QCOMPARE(NonWhiteInColumn(shown, 60), 8);
    QCOMPARE(canvas_pixels::At(shown, 60, 40), canvas_pixels::Name(canvas_style::kCurve));
    // The first anchor's outlined square: 4 pixels, its corners at (18, 38).
    QCOMPARE(canvas_pixels::At(shown, 18, 38), canvas_pixels::Name(canvas_style::kHandle));
    QCOMPARE(canvas_pixels::At(shown, 17, 37), canvas_pixels::Name(canvas_style::kBackground));
    // The marquee from (120, 60) to (140, 70), one pixel wide.
    QCOMPARE(canvas_pixels::At(shown, 130, 60), canvas_pixels::Name(canvas_style::kMarquee));
    QCOMPARE(canvas_pixels::At(shown, 130, 61), canvas_pixels::Name(canvas_style::kBackground));
    QCOMPARE(canvas_pixels::At(shown, 140, 65), canvas_pixels::Name(canvas_style::kMarquee));
  }

  // The kept picture follows the view: after a zoom and a scroll it shows
  // what a fresh rendering shows, never the old scale.
  void keptPictureFollowsTheView() {
    std::vector<CBezierPath> paths;
    paths.push_back(CBezierPath::FromPoints({{10, 10}, {40, 0}, {60, 70}, {90, 60}}));
    paths.push_back(CBezierPath::FromPoints({{10, 60}, {30, 60}, {70, 10}, {90, 10}}));
    const QSize size(120, 90);
    CCanvasPicture picture;
    CViewTransform view;
    for (const auto& [scale, placeX, placeY] : {std::tuple{1.0, 0, 0}, std::tuple{2.0, 0, 0}, std::tuple{2.0, 30, -7},
                                                std::tuple{0.5, -20, 0}, std::tuple{0.125, -5, -5},
                                                std::tuple{1.0, 0, 0}}) {
      view.ZoomAbout(scale, {0, 0});
      view.SetPlace(placeX, placeY);
      QImage image(size, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::red);
      {
        QPainter painter(&image);
        picture.Paint(painter, size, paths, 1, marquee::Absent(), view);
      }
      QCOMPARE(image, RenderCanvas(size, paths, 1, marquee::Absent(), view));
    }
  }

  // Far out, where four units are less than a pixel, a curve still shows
  // unbroken, one pixel wide, on the kept picture as on a fresh one.
  void thinCurvesStayUnbroken_data() {
    QTest::addColumn<double>("scale");
    QTest::newRow("1/8") << 0.125;
    QTest::newRow("1/16") << 1.0 / 16;
    QTest::newRow("just under a pixel") << 0.2;
  }

  void thinCurvesStayUnbroken() {
    QFETCH(double, scale);
    std::vector<CBezierPath> paths;
    paths.push_back(CBezierPath::FromPoints({{0, 301}, {300, 301}, {600, 301}, {900, 301}}));
    paths.push_back(CBezierPath::FromPoints({{-900, -900}, {-900, -900}, {-900, -900}, {-900, -900}}));
    CViewTransform view;
    view.ZoomAbout(scale, {0, 0});
    const QSize size(200, 100);
    CCanvasPicture picture;
    for (const std::int32_t current : {0, 1}) {
      QImage image(size, QImage::Format_ARGB32_Premultiplied);
      QPainter painter(&image);
      picture.Paint(painter, size, paths, current, marquee::Absent(), view);
      painter.end();
      const int last = static_cast<int>(900 * scale) - 1;
      for (int x = 1; x < last; ++x) {
        // The current path's handle squares stand around its points.
        const double along = std::fmod(x, 300 * scale);
        const bool nearHandle = current == 0 && std::min(along, 300 * scale - along) < 4;
        if (nearHandle) continue;
        QVERIFY2(NonWhiteInColumn(image, x) == 1, qPrintable(QStringLiteral("current %1, x %2").arg(current).arg(x)));
      }
    }
  }

  // Far out a kept curve is drawn one pixel wide; when it is edited there and
  // then put back as it was (as undo does), the kept picture must not keep
  // the edited curve. Every paint shows what a fresh rendering shows.
  void keptThinCurvesFollowEditsAndUndo() {
    const Points before{{80, 80}, {400, 80}, {600, 80}, {900, 80}};
    const Points edited{{80, 560}, {400, 560}, {600, 560}, {900, 560}};
    std::vector<CBezierPath> paths{CBezierPath::FromPoints(before),
                                   CBezierPath::FromPoints({{40, 300}, {40, 400}, {40, 500}, {40, 600}})};
    const QSize size(120, 90);
    CCanvasPicture picture;
    CViewTransform view;
    struct Step {
      double scale;
      Points first;
      std::int32_t current;
    };
    // Drawn at 100 % first, so the kept path has been outlined once.
    for (const Step& step : {Step{1.0, before, -1}, Step{0.125, before, -1}, Step{0.125, edited, 0},
                             Step{0.125, edited, 1}, Step{0.125, before, 1}, Step{0.125, before, -1}}) {
      view.ZoomAbout(step.scale, {0, 0});
      paths[0].m_points = step.first;
      QImage image(size, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::red);
      {
        QPainter painter(&image);
        picture.Paint(painter, size, paths, step.current, marquee::Absent(), view);
      }
      QCOMPARE(image, RenderCanvas(size, paths, step.current, marquee::Absent(), view));
    }
  }

  // Ctrl+wheel zooms by a step per notch about the mouse, keeping the
  // drawing point under it within a pixel.
  void ctrlWheelZoomsAboutTheMouse() {
    ZoomedCanvas canvas;
    canvas.ViewAt(1.0, 37, -11);
    const QPoint mouse(123, 77);
    const auto under = canvas.view.View().ToDrawing({123.0, 77.0});
    canvas.Wheel(mouse, QPoint(0, 120), Qt::ControlModifier);
    QCOMPARE(canvas.view.View().Scale(), std::sqrt(2.0));
    canvas.Wheel(mouse, QPoint(0, 120), Qt::ControlModifier);
    QCOMPARE(canvas.view.View().Scale(), 2.0);
    auto now = canvas.view.View().ToScreen(under);
    QVERIFY(std::abs(now.x - mouse.x()) <= 1.0 && std::abs(now.y - mouse.y()) <= 1.0);
    for (int i = 0; i < 4; ++i) canvas.Wheel(mouse, QPoint(0, -120), Qt::ControlModifier);
    QCOMPARE(canvas.view.View().Scale(), 0.5);
    now = canvas.view.View().ToScreen(under);
    QVERIFY(std::abs(now.x - mouse.x()) <= 1.0 && std::abs(now.y - mouse.y()) <= 1.0);
  }

  // The wheel scrolls down and, with Shift, sideways, within what the bars offer.
  void wheelScrollsWithinTheBars() {
    ZoomedCanvas canvas;
    canvas.AddPath({{0, 0}, {1000, 0}, {1000, 1000}, {2000, 2000}});
    canvas.view.OnUpdate(nullptr, 1, nullptr);
    const int line = QApplication::wheelScrollLines() * canvas_navigation::kScrollLine;
    canvas.Wheel(QPoint(50, 50), QPoint(0, -120), {});
    QCOMPARE(canvas.view.View().PlaceY(), line);
    QCOMPARE(canvas.view.verticalScrollBar()->value(), line);
    canvas.Wheel(QPoint(50, 50), QPoint(0, -120), Qt::ShiftModifier);
    QCOMPARE(canvas.view.View().PlaceX(), line);
    QCOMPARE(canvas.view.horizontalScrollBar()->value(), line);
    // Up past the top stops at the drawing's edge: its half stroke width.
    for (int i = 0; i < 10; ++i) canvas.Wheel(QPoint(50, 50), QPoint(0, 120), {});
    QCOMPARE(canvas.view.View().PlaceY(), -2);
  }

  // A point held under a still mouse while the wheel moves the view goes
  // along to the drawing point now under the mouse.
  void heldPointFollowsTheWheel() {
    ZoomedCanvas canvas;
    canvas.AddPath({{20, 20}, {40, 20}, {60, 20}, {80, 300}});
    canvas.doc.OnToolSelect();
    canvas.view.OnUpdate(nullptr, 1, nullptr);
    canvas.Press({20, 20});
    canvas.Move({30, 40});
    canvas.Wheel(QPoint(30, 40), QPoint(0, -120), {});
    const std::int64_t scrolled = canvas.view.View().PlaceY();
    QVERIFY(scrolled > 0);
    QCOMPARE(canvas.doc.m_paths[0].m_points[0], (CPoint{30, 40 + static_cast<std::int32_t>(scrolled)}));
    canvas.Wheel(QPoint(30, 40), QPoint(0, 120), Qt::ControlModifier);
    QCOMPARE(canvas.doc.m_paths[0].m_points[0], canvas.view.View().DrawingPointAt({30, 40}));
    canvas.Release({30, 40});
  }

  void barsMoveTheView() {
    ZoomedCanvas canvas;
    canvas.AddPath({{0, 0}, {1000, 0}, {1000, 1000}, {2000, 2000}});
    canvas.ViewAt(0.5);
    QScrollBar* bar = canvas.view.verticalScrollBar();
    bar->setValue(bar->value() + 100);
    QCOMPARE(canvas.view.View().PlaceY(), bar->value());
    QCOMPARE(canvas.view.View().Scale(), 0.5);
  }

  void middleButtonDragsTheView() {
    ZoomedCanvas canvas;
    canvas.doc.OnToolPen();
    canvas.Press({100, 100}, Qt::MiddleButton);
    canvas.Move({60, 80});
    canvas.Move({50, 70});
    canvas.Release({50, 70}, Qt::MiddleButton);
    QCOMPARE(canvas.view.View().PlaceX(), 50);
    QCOMPARE(canvas.view.View().PlaceY(), 30);
    QCOMPARE(canvas.doc.PathCount(), 0);
    QVERIFY(!canvas.view.m_dragging);
  }

  void spaceWithLeftButtonDragsTheView() {
    ZoomedCanvas canvas;
    canvas.doc.OnToolPen();
    QTest::keyPress(&canvas.view, Qt::Key_Space);
    canvas.Press({100, 100});
    canvas.Move({130, 90});
    canvas.Release({130, 90});
    QCOMPARE(canvas.view.View().PlaceX(), -30);
    QCOMPARE(canvas.view.View().PlaceY(), 10);
    QCOMPARE(canvas.doc.PathCount(), 0);
    QTest::keyRelease(&canvas.view, Qt::Key_Space);
    // Without Space the left button is the tool's again, in the moved view.
    canvas.Click({100, 100});
    QCOMPARE(canvas.doc.m_paths.at(0).m_points, (Points{CPoint{70, 110}}));
  }

  // A marquee dragged past the right edge scrolls the view at a steady pace
  // and stretches on to the drawing point under the mouse.
  void dragOutsideScrollsAlong() {
    ZoomedCanvas canvas;
    canvas.doc.OnToolRangeSelect();
    const int width = canvas.Surface()->width();
    canvas.Press({100, 50});
    canvas.Move({width + 40, 60});
    QVERIFY(canvas.view.IsAutoScrolling());
    canvas.view.OnAutoScroll();
    canvas.view.OnAutoScroll();
    QCOMPARE(canvas.view.View().PlaceX(), 2 * canvas_navigation::kAutoScrollStep);
    QCOMPARE(canvas.view.View().PlaceY(), 0);
    QCOMPARE(canvas.view.m_marquee, (CRect{100, 50, width + 40 + 2 * canvas_navigation::kAutoScrollStep, 60}));
    // The bars followed: the view is still within them.
    QCOMPARE(canvas.view.horizontalScrollBar()->value(), 2 * canvas_navigation::kAutoScrollStep);
    canvas.Move({width - 10, 60});
    QVERIFY(!canvas.view.IsAutoScrolling());
    canvas.Move({width + 40, 60});
    QVERIFY(canvas.view.IsAutoScrolling());
    canvas.Release({width + 40, 60});
    QVERIFY(!canvas.view.IsAutoScrolling());
  }

  // A drag in a zoomed view that scrolls along, and one that deletes on the
  // way, are one step each: one undo puts the drawing back as it was and the
  // picture shown matches a fresh rendering; redo brings the drag's end back.
  void zoomedDragIsOneStep_data() {
    QTest::addColumn<bool>("deleteOnTheWay");
    QTest::newRow("scrolling along") << false;
    QTest::newRow("Delete while held") << true;
  }

  void zoomedDragIsOneStep() {
    QFETCH(bool, deleteOnTheWay);
    ZoomedCanvas canvas;
    const Points before{{20, 20}, {40, 20}, {60, 20}, {80, 20}};
    canvas.AddPath(before);
    canvas.AddPath({{20, 60}, {40, 90}, {60, 30}, {80, 60}});
    canvas.ViewAt(2.0, 10, 5);
    canvas.doc.OnToolSelect();
    const int width = canvas.Surface()->width();
    canvas.Press(canvas.Screen({80, 20}));
    canvas.Move({width + 30, canvas.Screen({80, 20}).y});
    QVERIFY(canvas.view.IsAutoScrolling());
    canvas.view.OnAutoScroll();
    if (deleteOnTheWay) QTest::keyClick(&canvas.view, Qt::Key_Delete);
    canvas.view.OnAutoScroll();
    canvas.Release({width + 30, canvas.Screen({80, 20}).y});
    const std::vector<CBezierPath> after = canvas.doc.m_paths;
    QVERIFY(after.size() != 2 || after[0].m_points != before);
    QCOMPARE(canvas.doc.History().StepCount(), std::size_t{1});

    const auto shownMatchesFresh = [&canvas] {
      const QImage shown = canvas.Shown();
      return shown == RenderCanvas(shown.size(), canvas.doc.m_paths, canvas.doc.m_currentPath, canvas.view.m_marquee,
                                   canvas.view.View());
    };
    QVERIFY(shownMatchesFresh());
    canvas.doc.OnEditUndo();
    QCOMPARE(canvas.doc.PathCount(), 2);
    QCOMPARE(canvas.doc.m_paths[0].m_points, before);
    QVERIFY(shownMatchesFresh());
    canvas.doc.OnEditRedo();
    QCOMPARE(canvas.doc.PathCount(), static_cast<std::int32_t>(after.size()));
    for (std::size_t i = 0; i < after.size(); ++i) QCOMPARE(canvas.doc.m_paths[i].m_points, after[i].m_points);
    QVERIFY(shownMatchesFresh());
  }

  // A point dragged past the edge: the bars grow to cover it at every move,
  // and the view stays where it is.
  void scrollRangesCoverTheDrawingWhileItGrows() {
    ZoomedCanvas canvas;
    canvas.AddPath({{20, 20}, {40, 20}, {60, 20}, {80, 20}});
    canvas.doc.OnToolSelect();
    const int width = canvas.Surface()->width();
    QScrollBar* bar = canvas.view.horizontalScrollBar();
    canvas.Press({80, 20});
    for (int x = 80; x < width + 300; x += 37) {
      canvas.Move({x, 20});
      canvas.view.OnAutoScroll();  // whatever the timer would add
      const CPoint last = canvas.doc.m_paths[0].LastPoint();
      const int right = canvas.Screen(last).x + 2;  // half the stroke
      QVERIFY2(bar->maximum() + canvas.Surface()->width() >= right + bar->value(), qPrintable(QString::number(x)));
      QCOMPARE(bar->value(), static_cast<int>(canvas.view.View().PlaceX()));
    }
    const auto bounds = drawing_bounds::Of(canvas.doc.m_paths);
    QVERIFY(bar->maximum() + canvas.Surface()->width() >= bounds->right + 2);
    // Dragged back in, the bar keeps its length until the drag ends, so its
    // slider does not move under a steady view; then it fits the drawing again.
    const int grown = bar->maximum();
    const int place = bar->value();
    canvas.Move({100 - place, 20});
    QCOMPARE(bar->maximum(), grown);
    QCOMPARE(bar->value(), place);
    canvas.Release({100 - place, 20});
    QVERIFY(bar->maximum() < grown);
    QCOMPARE(bar->value(), place);
  }

  // The stage's own pixels are the picture's; a one-pixel outline lies just
  // outside its edge and a tint over the rest. In a pane the stage covers,
  // as a new document's does in the default window, nothing changes.
  void stageMarksOnlyBeyondItsEdge_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QPoint>("inside");   // the stage's last pixel on that side, untouched
    QTest::addColumn<QPoint>("outline");  // none at (-1, -1): the stage covers the pane
    QTest::addColumn<QPoint>("beyond");
    const QPoint none(-1, -1);
    QTest::newRow("a pane the stage covers")
        << QSize(1200, 700) << 1.0 << QPoint() << QPoint(1100, 600) << none << none;
    QTest::newRow("a wider pane") << QSize(1400, 800) << 1.0 << QPoint() << QPoint(1279, 700) << QPoint(1280, 700)
                                  << QPoint(1300, 100);
    QTest::newRow("a taller pane") << QSize(600, 800) << 1.0 << QPoint() << QPoint(100, 719) << QPoint(100, 720)
                                   << QPoint(100, 790);
    QTest::newRow("zoomed out to an eighth")
        << QSize(300, 200) << 0.125 << QPoint() << QPoint(159, 89) << QPoint(160, 50) << QPoint(200, 150);
    QTest::newRow("scrolled above and left of the origin")
        << QSize(300, 200) << 1.0 << QPoint(-50, -30) << QPoint(50, 30) << QPoint(49, 100) << QPoint(10, 10);
  }

  void stageMarksOnlyBeyondItsEdge() {
    QFETCH(QSize, size);
    QFETCH(double, scale);
    QFETCH(QPoint, place);
    QFETCH(QPoint, inside);
    QFETCH(QPoint, outline);
    QFETCH(QPoint, beyond);
    ZoomedCanvas canvas(size);
    canvas.ViewAt(scale, place.x(), place.y());
    const QSize shownSize = canvas.Surface()->size();
    QVERIFY(shownSize.width() > inside.x() && shownSize.height() > inside.y());
    const QImage shown = canvas.Shown();
    const QImage picture = RenderCanvas(shownSize, {}, -1, marquee::Absent(), canvas.view.View());
    QCOMPARE(canvas_pixels::At(shown, inside.x(), inside.y()), canvas_pixels::Name(canvas_style::kBackground));
    if (outline.x() < 0) {
      QCOMPARE(shown, picture);
      return;
    }
    QCOMPARE(canvas_pixels::At(shown, outline.x(), outline.y()), canvas_pixels::Name(canvas_style::kStageOutline));
    const QRgb tinted = shown.pixel(beyond.x(), beyond.y());
    QVERIFY2(tinted != canvas_style::kBackground && tinted != canvas_style::kStageOutline,
             qPrintable(canvas_pixels::Name(tinted)));
    // Light: the tint leaves white nearly as bright as it was.
    QVERIFY2(qGray(tinted) > 200, qPrintable(canvas_pixels::Name(tinted)));
  }

  void zoomCommands() {
    ZoomedCanvas canvas;
    canvas.view.OnViewZoomIn();
    QCOMPARE(canvas.view.View().Scale(), std::sqrt(2.0));
    canvas.view.OnViewZoomOut();
    canvas.view.OnViewZoomOut();
    QCOMPARE(canvas.view.View().Scale(), std::sqrt(0.5));
    canvas.view.OnViewZoom100();
    QCOMPARE(canvas.view.View().Scale(), 1.0);
    // With nothing drawn, fitting shows the whole stage.
    canvas.view.OnViewZoomFit();
    {
      const QSize size = canvas.Surface()->size();
      const CViewTransform::Area stage = canvas.view.View().Visible(size.width(), size.height());
      QVERIFY(stage.left <= 0 && stage.top <= 0 && stage.right >= 1280 && stage.bottom >= 720);
      QVERIFY(canvas.view.View().Scale() < 300.0 / 1280);
    }

    canvas.AddPath({{-1000, 100}, {0, 0}, {0, 0}, {1000, 900}});
    // Zoomed in, the bars show; the fitted drawing needs none and lies in
    // the middle of the pane they leave.
    canvas.view.OnUpdate(nullptr, 1, nullptr);
    canvas.view.OnViewZoom100();
    QTRY_VERIFY(canvas.view.horizontalScrollBar()->isVisible());
    canvas.view.OnViewZoomFit();
    QTRY_VERIFY(!canvas.view.horizontalScrollBar()->isVisible());
    const QSize size = canvas.Surface()->size();
    const CViewTransform::Area shown = canvas.view.View().Visible(size.width(), size.height());
    QVERIFY(shown.left < -1000 && shown.right > 1000 && shown.top < 0 && shown.bottom > 900);
    const auto middle = canvas.view.View().ToScreen({0.0, 450.0});
    QVERIFY(std::abs(middle.x - size.width() / 2.0) <= 1.0 && std::abs(middle.y - size.height() / 2.0) <= 1.0);

    for (int i = 0; i < 40; ++i) canvas.view.OnViewZoomIn();
    CCmdUI in(ID_VIEW_ZOOM_IN);
    QVERIFY(canvas.view.OnUpdateCmdUI(in));
    QVERIFY(!in.IsEnabled());
    for (int i = 0; i < 40; ++i) canvas.view.OnViewZoomOut();
    CCmdUI out(ID_VIEW_ZOOM_OUT);
    QVERIFY(canvas.view.OnUpdateCmdUI(out));
    QVERIFY(!out.IsEnabled());
    QVERIFY(canvas.view.OnUpdateCmdUI(in));
    QVERIFY(in.IsEnabled());
  }

  void scaleChangesAreTold() {
    ZoomedCanvas canvas;
    QSignalSpy spy(&canvas.view, &CNimloStudioView::ScaleChanged);
    canvas.view.OnViewZoomIn();
    canvas.view.ScrollBy(5, 5);
    canvas.view.OnViewZoom100();
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).at(0).toDouble(), std::sqrt(2.0));
    QCOMPARE(spy.at(1).at(0).toDouble(), 1.0);
  }

  // A new or opened drawing starts at 100 % at the origin when it lies in
  // the pane there, and is fitted, never above 100 %, when it does not.
  void initialViewOfAnOpenedDrawing_data() {
    QTest::addColumn<Points>("points");
    QTest::addColumn<bool>("identity");
    QTest::newRow("empty") << Points{} << true;
    QTest::newRow("inside the pane") << Points{{10, 10}, {100, 10}, {200, 150}, {250, 180}} << true;
    QTest::newRow("far away and small") << Points{{5000, 5000}, {5010, 5000}, {5020, 5000}, {5030, 5010}} << false;
    QTest::newRow("larger than the pane") << Points{{0, 0}, {800, 0}, {800, 600}, {1600, 1200}} << false;
    QTest::newRow("left of the origin") << Points{{-40, 10}} << false;
  }

  void initialViewOfAnOpenedDrawing() {
    QFETCH(Points, points);
    QFETCH(bool, identity);
    ZoomedCanvas canvas;
    canvas.ViewAt(4.0, 100, 100);
    if (!points.empty()) canvas.AddPath(points);
    canvas.view.OnInitialUpdate();
    const CViewTransform& view = canvas.view.View();
    QCOMPARE(view.IsIdentity(), identity);
    QVERIFY(view.Scale() <= 1.0);
    if (!points.empty()) {
      const QSize size = canvas.Surface()->size();
      const CViewTransform::Area shown = view.Visible(size.width(), size.height());
      const CRect bounds = *drawing_bounds::Of(canvas.doc.m_paths);
      QVERIFY(shown.left <= bounds.left && shown.right >= bounds.right);
      QVERIFY(shown.top <= bounds.top && shown.bottom >= bounds.bottom);
    }
  }
};

QTEST_MAIN(TestCanvasZoom)
#include "TestCanvasZoom.moc"
