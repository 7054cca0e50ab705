#include <QtTest>

#include <QPainter>

#include <functional>
#include <vector>

#include "canvas/CCanvasPicture.h"
#include "canvas/CanvasPainter.h"
#include "canvas/Marquee.h"

namespace {

struct Scene {
  std::vector<CBezierPath> paths;
  std::int32_t current = -1;
  QSize size{100, 70};
  CRect marquee = marquee::Absent();
};

using Edit = std::function<void(Scene&)>;

// Three curves that cross one another, so that a stale or missing curve
// shows, and the second one current with its handles.
Scene Crossing() {
  Scene s;
  s.paths.push_back(CBezierPath::FromPoints({{10, 10}, {40, 0}, {60, 70}, {90, 60}}));
  s.paths.push_back(CBezierPath::FromPoints({{10, 60}, {30, 60}, {70, 10}, {90, 10}}));
  s.paths.push_back(CBezierPath::FromPoints({{5, 35}, {20, 15}, {30, 55}, {50, 35}, {60, 20}, {80, 50}, {95, 35}}));
  s.paths[1].m_selected = {3};
  s.current = 1;
  return s;
}

// Many crossing curves of ten segments, straight and bent, from a fixed
// seed, over a small area so that they overlap everywhere.
std::vector<CBezierPath> Tangle(int count, QSize area) {
  std::uint32_t state = 12345;
  const auto next = [&state](int below) {
    state = state * 1664525u + 1013904223u;
    return static_cast<std::int32_t>((state >> 8) % static_cast<std::uint32_t>(below));
  };
  std::vector<CBezierPath> paths;
  for (int n = 0; n < count; ++n) {
    CBezierPath path(CPoint{next(area.width()), next(area.height())});
    for (int s = 0; s < 10; ++s) {
      const CPoint from = path.LastPoint();
      const CPoint to{next(area.width()), next(area.height())};
      if (next(2) == 0) {
        path.AppendSegment(from, to, to);
      } else {
        path.AppendSegment({next(area.width()), next(area.height())}, {next(area.width()), next(area.height())}, to);
      }
    }
    paths.push_back(path);
  }
  return paths;
}

CBezierPath Diagonal() { return CBezierPath::FromPoints({{0, 0}, {30, 20}, {60, 40}, {99, 69}}); }

// Paints on an image that starts out red, so that any pixel the picture
// leaves out shows.
QImage PaintWith(CCanvasPicture& picture, const Scene& s) {
  QImage image(s.size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::red);
  QPainter painter(&image);
  picture.Paint(painter, s.size, s.paths, s.current, s.marquee);
  return image;
}

}  // namespace

Q_DECLARE_METATYPE(Edit)

class TestCanvasPicture : public QObject {
  Q_OBJECT

 private slots:
  // After a first paint, an edit and a second paint show exactly what a
  // fresh rendering shows; the kept curves are reused unless a kept path
  // changed or went, or the size changed.
  void repaintAfterEditMatchesFreshRendering_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<bool>("startsAfresh");
    QTest::newRow("nothing changed") << Edit([](Scene&) {}) << false;
    QTest::newRow("current path dragged") << Edit([](Scene& s) { s.paths[1].DragSelection(50, 50); }) << false;
    QTest::newRow("current path extended") << Edit([](Scene& s) {
      s.paths[1].AppendSegment({90, 30}, {60, 65}, {20, 65});
    }) << false;
    QTest::newRow("marquee shown") << Edit([](Scene& s) { s.marquee = CRect{70, 5, 20, 50}; }) << false;
    QTest::newRow("no current path") << Edit([](Scene& s) { s.current = -1; }) << false;
    QTest::newRow("current beyond the list") << Edit([](Scene& s) { s.current = 3; }) << false;
    QTest::newRow("pen starts a path") << Edit([](Scene& s) {
      s.paths.push_back(Diagonal());
      s.current = 3;
    }) << false;
    QTest::newRow("path added, not current") << Edit([](Scene& s) { s.paths.push_back(Diagonal()); }) << false;
    QTest::newRow("kept path moved") << Edit([](Scene& s) {
      for (CPoint& p : s.paths[2].m_points) p.y += 20;
    }) << true;
    QTest::newRow("kept path becomes current") << Edit([](Scene& s) { s.current = 0; }) << false;
    QTest::newRow("kept path becomes current and is dragged") << Edit([](Scene& s) {
      s.current = 0;
      s.paths[0].SelectPointAt(90, 60);
      s.paths[0].DragSelection(70, 20);
    }) << true;
    QTest::newRow("path removed") << Edit([](Scene& s) {
      s.paths.erase(s.paths.begin());
      s.current = 2;
    }) << true;
    QTest::newRow("every path removed") << Edit([](Scene& s) {
      s.paths.clear();
      s.current = 0;
    }) << true;
    QTest::newRow("resized") << Edit([](Scene& s) { s.size = QSize(60, 90); }) << true;
  }
  void repaintAfterEditMatchesFreshRendering() {
    QFETCH(Edit, edit);
    QFETCH(bool, startsAfresh);
    CCanvasPicture picture;
    Scene s = Crossing();
    QCOMPARE(PaintWith(picture, s), RenderCanvas(s.size, s.paths, s.current, s.marquee));
    const std::int64_t before = picture.RestartCount();

    edit(s);
    QCOMPARE(PaintWith(picture, s), RenderCanvas(s.size, s.paths, s.current, s.marquee));
    QCOMPARE(picture.RestartCount() > before, startsAfresh);
  }

  // A run of edits, each repaint compared with a fresh rendering, so that a
  // curve kept from several paints back cannot go stale unseen.
  void longEditSequenceStaysExact() {
    CCanvasPicture picture;
    Scene s = Crossing();
    const std::vector<Edit> edits{
        [](Scene& x) { x.paths[1].DragSelection(40, 40); }, [](Scene& x) { x.current = -1; },
        [](Scene& x) { x.paths.push_back(Diagonal()); },     [](Scene& x) { x.current = 3; },
        [](Scene& x) { x.paths[3].m_points[1] = {90, 0}; },  [](Scene& x) { x.current = 2; },
        [](Scene& x) { x.paths[2].m_points[3] = {50, 5}; },
        [](Scene& x) { x.paths.pop_back(); },                [](Scene& x) { x.paths[0].m_points[0] = {0, 69}; },
    };
    for (std::size_t i = 0; i < edits.size(); ++i) {
      edits[i](s);
      QVERIFY2(PaintWith(picture, s) == RenderCanvas(s.size, s.paths, s.current, s.marquee),
               qPrintable(QStringLiteral("after edit %1").arg(i)));
    }
  }

  // Starting afresh fills the kept outlines of unchanged paths instead of
  // stroking them again; on a dense tangle that must still give the very
  // pixels of stroking every curve.
  void tangleRebuiltFromOutlinesMatchesStroking() {
    CCanvasPicture picture;
    Scene s;
    s.size = QSize(240, 160);
    s.paths = Tangle(300, s.size);
    s.current = -1;
    QCOMPARE(PaintWith(picture, s), RenderCanvas(s.size, s.paths, s.current, s.marquee));
    for (CPoint& p : s.paths[150].m_points) p.x += 7;
    QCOMPARE(PaintWith(picture, s), RenderCanvas(s.size, s.paths, s.current, s.marquee));
    s.size = QSize(200, 170);
    s.current = 20;
    QCOMPARE(PaintWith(picture, s), RenderCanvas(s.size, s.paths, s.current, s.marquee));
    QCOMPARE(picture.RestartCount(), 3);
  }

  void emptySizePaintsNothing() {
    CCanvasPicture picture;
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    QPainter painter(&image);
    const Scene s = Crossing();
    picture.Paint(painter, QSize(0, 10), s.paths, s.current, s.marquee);
    painter.end();
    QCOMPARE(image.pixel(5, 5), QColor(Qt::red).rgba());
  }
};

QTEST_MAIN(TestCanvasPicture)
#include "TestCanvasPicture.moc"
