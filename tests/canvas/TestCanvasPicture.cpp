#include <QtTest>

#include <QPainter>

#include <functional>
#include <limits>
#include <vector>

#include "canvas/picture/CCanvasPicture.h"
#include "canvas/Marquee.h"
#include "RenderCanvas.h"

namespace {

struct Scene {
  std::vector<CBezierPath> paths;
  std::int32_t current = -1;
  QSize size{100, 70};
  CRect marquee = marquee::Absent();
};

using Edit = std::function<void(Scene&)>;

// What a repaint did with the curves kept from the paint before.
enum class Kept { Reused, Redone, StartedAfresh };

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
QImage PaintWith(CCanvasPicture& picture, const Scene& s, const CViewTransform& view = {}) {
  QImage image(s.size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::red);
  QPainter painter(&image);
  picture.Paint(painter, s.size, s.paths, s.current, s.marquee, view);
  return image;
}

}  // namespace

Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(Kept)

class TestCanvasPicture : public QObject {
  Q_OBJECT

 private slots:
  // After a first paint, an edit and a second paint show exactly what a
  // fresh rendering shows. The kept curves are reused as they are unless a
  // kept path changed or went, which redoes the area its curve could reach,
  // or the size changed, which starts them afresh.
  void repaintAfterEditMatchesFreshRendering_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<Kept>("kept");
    QTest::newRow("nothing changed") << Edit([](Scene&) {}) << Kept::Reused;
    QTest::newRow("current path dragged") << Edit([](Scene& s) { s.paths[1].DragSelection(50, 50); }) << Kept::Reused;
    QTest::newRow("current path extended") << Edit([](Scene& s) {
      s.paths[1].AppendSegment({90, 30}, {60, 65}, {20, 65});
    }) << Kept::Reused;
    QTest::newRow("marquee shown") << Edit([](Scene& s) { s.marquee = CRect{70, 5, 20, 50}; }) << Kept::Reused;
    QTest::newRow("no current path") << Edit([](Scene& s) { s.current = -1; }) << Kept::Reused;
    QTest::newRow("current beyond the list") << Edit([](Scene& s) { s.current = 3; }) << Kept::Reused;
    QTest::newRow("pen starts a path") << Edit([](Scene& s) {
      s.paths.push_back(Diagonal());
      s.current = 3;
    }) << Kept::Reused;
    QTest::newRow("path added, not current") << Edit([](Scene& s) { s.paths.push_back(Diagonal()); }) << Kept::Reused;
    QTest::newRow("kept path moved") << Edit([](Scene& s) {
      for (CPoint& p : s.paths[2].m_points) p.y += 20;
    }) << Kept::Redone;
    QTest::newRow("kept path becomes current") << Edit([](Scene& s) { s.current = 0; }) << Kept::Reused;
    QTest::newRow("kept path becomes current and is dragged") << Edit([](Scene& s) {
      s.current = 0;
      s.paths[0].SelectPointAt(90, 60);
      s.paths[0].DragSelection(70, 20);
    }) << Kept::Redone;
    QTest::newRow("path removed") << Edit([](Scene& s) {
      s.paths.erase(s.paths.begin());
      s.current = 2;
    }) << Kept::Redone;
    QTest::newRow("every path removed") << Edit([](Scene& s) {
      s.paths.clear();
      s.current = 0;
    }) << Kept::Redone;
    QTest::newRow("resized") << Edit([](Scene& s) { s.size = QSize(60, 90); }) << Kept::StartedAfresh;
  }
  void repaintAfterEditMatchesFreshRendering() {
    QFETCH(Edit, edit);
    QFETCH(Kept, kept);
    CCanvasPicture picture;
    Scene s = Crossing();
    QCOMPARE(PaintWith(picture, s), RenderCanvas(s.size, s.paths, s.current, s.marquee));
    const std::int64_t restarts = picture.RestartCount();
    const std::int64_t redos = picture.RedoCount();

    edit(s);
    QCOMPARE(PaintWith(picture, s), RenderCanvas(s.size, s.paths, s.current, s.marquee));
    QCOMPARE(picture.RestartCount() > restarts, kept == Kept::StartedAfresh);
    QCOMPARE(picture.RedoCount() > redos, kept == Kept::Redone);
  }

  // Paths that go or come in the middle of the list (a cut, a delete, a
  // paste) shift the later ones: those are found again at their new places
  // and kept, and only the curves that went are taken out.
  void shiftedPathsStayKept_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<int>("takenOut");
    QTest::newRow("first path cut") << Edit([](Scene& s) {
      s.paths.erase(s.paths.begin());
      s.current = -1;
    }) << 1;
    QTest::newRow("two middle paths cut") << Edit([](Scene& s) {
      s.paths.erase(s.paths.begin() + 10, s.paths.begin() + 12);
      s.current = -1;
    }) << 2;
    QTest::newRow("current path cut") << Edit([](Scene& s) {
      s.paths.erase(s.paths.begin() + 20);
      s.current = -1;
    }) << 0;
    QTest::newRow("path put back in the middle") << Edit([](Scene& s) {
      s.paths.insert(s.paths.begin() + 5, Diagonal());
      s.current = 5;
    }) << 0;
    QTest::newRow("paths put back at the start, not current") << Edit([](Scene& s) {
      s.paths.insert(s.paths.begin(), 3, Diagonal());
      s.current = -1;
    }) << 0;
    QTest::newRow("last path cut") << Edit([](Scene& s) {
      s.paths.pop_back();
      s.current = -1;
    }) << 1;
  }
  void shiftedPathsStayKept() {
    QFETCH(Edit, edit);
    QFETCH(int, takenOut);
    CCanvasPicture picture;
    Scene s;
    s.size = QSize(120, 90);
    s.paths = Tangle(30, s.size);
    s.current = 20;
    QCOMPARE(PaintWith(picture, s), RenderCanvas(s.size, s.paths, s.current, s.marquee));
    const std::int64_t restarts = picture.RestartCount();

    edit(s);
    QCOMPARE(PaintWith(picture, s), RenderCanvas(s.size, s.paths, s.current, s.marquee));
    QCOMPARE(picture.CurvesTakenOut(), takenOut);
    QCOMPARE(picture.RestartCount(), restarts);
    // Later edits find the shifted paths where they now are.
    for (CPoint& p : s.paths[7].m_points) p.x += 9;
    QCOMPARE(PaintWith(picture, s), RenderCanvas(s.size, s.paths, s.current, s.marquee));
    QCOMPARE(picture.CurvesTakenOut(), takenOut + 1);
  }

  // A kept path with a sharp corner, whose mitre spike reaches far beyond
  // its points, edited while another path is current, at several views:
  // the area redone must take in the whole old spike, or a piece of it stays.
  void keptSpikeEditedIsRedoneExactly_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("placeX");
    QTest::newRow("moved down") << Edit([](Scene& s) {
      for (CPoint& p : s.paths[3].m_points) p.y += 30;
    }) << 1.0 << 0;
    QTest::newRow("removed") << Edit([](Scene& s) { s.paths.pop_back(); }) << 1.0 << 0;
    QTest::newRow("corner pulled back") << Edit([](Scene& s) {
      for (std::size_t i = 2; i <= 4; ++i) s.paths[3].m_points[i].x -= 25;
    }) << 1.0 << 0;
    QTest::newRow("moved down, zoomed in") << Edit([](Scene& s) {
      for (CPoint& p : s.paths[3].m_points) p.y += 10;
    }) << 2.0 << 10;
    QTest::newRow("removed, zoomed out") << Edit([](Scene& s) { s.paths.pop_back(); }) << 0.5 << -20;
  }
  void keptSpikeEditedIsRedoneExactly() {
    QFETCH(Edit, edit);
    QFETCH(double, scale);
    QFETCH(int, placeX);
    CViewTransform view;
    view.ZoomAbout(scale, {0, 0});
    view.SetPlace(placeX, 0);
    CCanvasPicture picture;
    Scene s = Crossing();
    // Out to the right and back, four degrees apart: the corner is cut at the
    // mitre limit, ten pen widths beyond it.
    s.paths.push_back(CBezierPath::FromPoints({{5, 20}, {5, 20}, {50, 22}, {50, 22}, {50, 22}, {5, 24}, {5, 24}}));
    QCOMPARE(PaintWith(picture, s, view), RenderCanvas(s.size, s.paths, s.current, s.marquee, view));
    const std::int64_t restarts = picture.RestartCount();

    edit(s);
    QCOMPARE(PaintWith(picture, s, view), RenderCanvas(s.size, s.paths, s.current, s.marquee, view));
    QCOMPARE(picture.RestartCount(), restarts);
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

  // Starting afresh, or redoing an area, fills the kept outlines of
  // unchanged paths instead of stroking them again; on a dense tangle that
  // must still give the very pixels of stroking every curve.
  void tangleRebuiltFromOutlinesMatchesStroking() {
    CCanvasPicture picture;
    Scene s;
    s.size = QSize(240, 160);
    s.paths = Tangle(300, s.size);
    s.current = -1;
    QCOMPARE(PaintWith(picture, s), RenderCanvas(s.size, s.paths, s.current, s.marquee));
    // Redoes the moved path's area from the kept outlines.
    for (CPoint& p : s.paths[150].m_points) p.x += 7;
    QCOMPARE(PaintWith(picture, s), RenderCanvas(s.size, s.paths, s.current, s.marquee));
    QCOMPARE(picture.RedoCount(), 1);
    // Starts afresh from them.
    s.size = QSize(200, 170);
    s.current = 20;
    QCOMPARE(PaintWith(picture, s), RenderCanvas(s.size, s.paths, s.current, s.marquee));
    QCOMPARE(picture.RestartCount(), 2);
  }

  // Kept curves, sharp corners among them, look as freshly stroked ones at
  // every scale, around the one where the pen comes out one pixel wide.
  void keptCurvesMatchAtEveryScale_data() {
    QTest::addColumn<double>("scale");
    QTest::newRow("1/5") << 0.2;
    QTest::newRow("1/4: the pen one pixel wide") << 0.25;
    QTest::newRow("1/3") << 1.0 / 3;
    QTest::newRow("1") << 1.0;
    QTest::newRow("3") << 3.0;
  }
  void keptCurvesMatchAtEveryScale() {
    QFETCH(double, scale);
    CViewTransform view;
    view.ZoomAbout(scale, {0, 0});
    Scene s = Crossing();
    for (CBezierPath& path : s.paths) {
      for (CPoint& p : path.m_points) p = CPoint{p.x * 4, p.y * 4};
    }
    // Out and back a few degrees apart, twice: corners mitred and cut.
    s.paths.push_back(CBezierPath::FromPoints({{20, 80}, {20, 80}, {300, 100}, {300, 100}, {300, 100}, {20, 120},
                                               {20, 120}, {20, 120}, {300, 160}, {300, 160}}));
    CCanvasPicture picture;
    QCOMPARE(PaintWith(picture, s, view), RenderCanvas(s.size, s.paths, s.current, s.marquee, view));
    // Painted again from the kept curves alone.
    s.current = -1;
    QCOMPARE(PaintWith(picture, s, view), RenderCanvas(s.size, s.paths, s.current, s.marquee, view));
  }

  // A fresh start that strokes its curves in bands shows the same pixels,
  // whatever the number of bands, and so do the redos that follow it, which
  // outline the banded paths as they need them: one edit after another in
  // different places, each redo filling outlines made by the one before, so
  // that an outline made for one area alone would leave a curve out of the
  // next. A resize then starts afresh in bands again. Over another layer's
  // drawing the picture starts from coverage masks instead, and its paths
  // are outlined on demand the same way.
  void bandedStartAndLaterRedosMatchFreshRendering_data() {
    QTest::addColumn<int>("bands");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("overLayer");
    for (const int bands : {1, 2, 3, 7, 500}) QTest::addRow("%d bands", bands) << bands << 1.0 << false;
    QTest::newRow("2 bands, zoomed in") << 2 << 2.0 << false;
    QTest::newRow("3 bands, zoomed out") << 3 << 0.5 << false;
    QTest::newRow("started from masks") << 2 << 1.0 << true;
  }
  void bandedStartAndLaterRedosMatchFreshRendering() {
    QFETCH(int, bands);
    QFETCH(double, scale);
    QFETCH(bool, overLayer);
    CViewTransform view;
    view.ZoomAbout(scale, {0, 0});
    CCanvasPicture picture;
    picture.SetBanding(bands, 0);
    Scene s;
    s.size = QSize(240, 160);
    s.paths = Tangle(120, s.size);
    // Two small paths at either end of a long one that crosses the picture,
    // and a sharp corner whose spike crosses the rows between the bands.
    s.paths.push_back(CBezierPath::FromPoints({{5, 80}, {120, 60}, {120, 100}, {235, 80}}));
    s.paths.push_back(CBezierPath::FromPoints({{10, 70}, {20, 90}, {30, 70}, {40, 90}}));
    s.paths.push_back(CBezierPath::FromPoints({{200, 70}, {210, 90}, {220, 70}, {230, 90}}));
    s.paths.push_back(CBezierPath::FromPoints({{60, 150}, {60, 150}, {62, 70}, {62, 70}, {62, 70}, {64, 150}, {64, 150}}));
    s.current = -1;
    const std::size_t left = s.paths.size() - 3;
    const std::size_t right = s.paths.size() - 2;
    const std::size_t spike = s.paths.size() - 1;
    const std::vector<std::pair<const char*, Edit>> steps{
        {"first paint", [](Scene&) {}},
        {"left path moved", [left](Scene& x) { for (CPoint& p : x.paths[left].m_points) p.y += 9; }},
        {"right path moved", [right](Scene& x) { for (CPoint& p : x.paths[right].m_points) p.y -= 7; }},
        {"spike moved", [spike](Scene& x) { for (CPoint& p : x.paths[spike].m_points) p.x += 30; }},
        {"left path back", [left](Scene& x) { for (CPoint& p : x.paths[left].m_points) p.y -= 9; }},
        {"resized", [](Scene& x) { x.size = QSize(200, 170); }},
        {"a tangled path moved", [](Scene& x) { for (CPoint& p : x.paths[40].m_points) p.x += 11; }},
    };
    const std::vector<CBezierPath> layer{CBezierPath::FromPoints({{0, 150}, {80, 100}, {160, 60}, {239, 0}})};
    const std::vector<const std::vector<CBezierPath>*> others{&layer};
    const CanvasBackdrop backdrop{overLayer ? std::span(others) : std::span<const std::vector<CBezierPath>* const>(), 1};
    for (const auto& [told, edit] : steps) {
      edit(s);
      QImage image(s.size, QImage::Format_ARGB32_Premultiplied);
      image.fill(Qt::red);
      QPainter painter(&image);
      picture.Paint(painter, s.size, s.paths, s.current, s.marquee, view, backdrop);
      painter.end();
      std::vector<CBezierPath> shown = s.paths;
      if (overLayer) shown.insert(shown.end(), layer.begin(), layer.end());
      QVERIFY2(image == RenderCanvas(s.size, shown, s.current, s.marquee, view), told);
    }
  }

  // Outlines beyond the budget are dropped and made again when needed; the
  // pixels stay those of a fresh rendering and the outlines kept never take
  // more than the budget once a paint is over.
  void outlinesKeptWithinTheirBudget_data() {
    QTest::addColumn<std::size_t>("budget");
    QTest::newRow("none") << std::size_t{0};
    QTest::newRow("a few paths' worth") << std::size_t{20'000};
    QTest::newRow("the default") << CCanvasPicture::kDefaultOutlineBudgetBytes;
  }
  void outlinesKeptWithinTheirBudget() {
    QFETCH(std::size_t, budget);
    CCanvasPicture picture;
    picture.SetOutlineBudget(budget);
    // One by one, so that the first paint outlines every path.
    picture.SetBanding(1, std::numeric_limits<std::int64_t>::max());
    Scene s;
    s.size = QSize(240, 160);
    s.paths = Tangle(200, s.size);
    s.current = -1;
    for (int step = 0; step < 12; ++step) {
      QVERIFY2(PaintWith(picture, s) == RenderCanvas(s.size, s.paths, s.current, s.marquee),
               qPrintable(QStringLiteral("step %1").arg(step)));
      QVERIFY(picture.OutlineBytes() <= budget);
      // Paths far apart in the list, each moved and later moved back.
      const std::size_t moved = static_cast<std::size_t>((step * 37) % 200);
      const int shift = step % 2 == 0 ? 6 : -6;
      for (CPoint& p : s.paths[moved].m_points) p.x += shift;
    }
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
