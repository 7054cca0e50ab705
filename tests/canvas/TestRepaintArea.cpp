// The area a gesture's step asks to repaint must hold every pixel that the
// step changed, and little else.
#include <QtTest>

#include <functional>
#include <optional>
#include <vector>

#include "canvas/Marquee.h"
#include "canvas/RepaintArea.h"
#include "RenderCanvas.h"

namespace {

struct Scene {
  std::vector<CBezierPath> paths;
  std::int32_t current = -1;
  CRect marquee = marquee::Absent();
};

using Edit = std::function<void(Scene&)>;

const QSize kSize(300, 200);

// A long zigzag of straight segments whose corners are sharp enough for
// long mitre spikes, current, with every other anchor selected; and a
// curve crossing it that stays in the kept picture.
Scene Zigzag() {
  Scene s;
  std::vector<CPoint> points{{10, 20}};
  for (int i = 1; i <= 12; ++i) {
    const CPoint from = points.back();
    const CPoint to{10 + 8 * i, i % 2 == 0 ? 20 : 150};
    points.push_back(from);
    points.push_back(to);
    points.push_back(to);
  }
  s.paths.push_back(CBezierPath::FromPoints({{0, 100}, {100, 0}, {200, 200}, {290, 100}}));
  s.paths.push_back(CBezierPath::FromPoints(points));
  for (std::int32_t a = 0; a < 37; a += 6) s.paths[1].m_selected.push_back(a);
  s.current = 1;
  return s;
}

CViewTransform ViewAt(double scale, int placeX) {
  CViewTransform view;
  view.ZoomAbout(scale, {0, 0});
  view.SetPlace(placeX, 0);
  return view;
}

QImage Picture(const Scene& s, const CViewTransform& view) {
  return RenderCanvas(kSize, s.paths, s.current, s.marquee, view);
}

repaint_area::Overlay OverlayOf(const Scene& s) { return repaint_area::Capture(s.paths, s.current, s.marquee); }

// The first pixel that differs between the two pictures outside the area.
QString DifferenceOutside(const QImage& a, const QImage& b, const QRect& area) {
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y) && !area.contains(x, y)) {
        return QStringLiteral("(%1, %2) changed outside (%3, %4) %5 x %6")
            .arg(x)
            .arg(y)
            .arg(area.x())
            .arg(area.y())
            .arg(area.width())
            .arg(area.height());
      }
    }
  }
  return {};
}

}  // namespace

// An edit of any paths that notes, as the document's edits do, the
// stretches of curve it takes away and puts in.
using NotedEdit = std::function<void(Scene&, CChangedCurves&)>;

namespace {

// Zigzag() with a second sharp zigzag after the current path, kept in the
// picture like the first curve.
Scene TwoZigzags() {
  Scene s = Zigzag();
  std::vector<CPoint> points = s.paths[1].m_points;
  for (CPoint& p : points) p += CPoint{150, 30};
  s.paths.push_back(CBezierPath::FromPoints(points));
  return s;
}

}  // namespace

Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(NotedEdit)

class TestRepaintArea : public QObject {
  Q_OBJECT

 private slots:
  // Steps a gesture can take: the area holds every changed pixel and, for
  // a local change, no more than a part of the view.
  void areaHoldsEveryChangedPixel_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("placeX");
    QTest::addColumn<bool>("local");
    const Edit moveCorner = [](Scene& s) {
      // A sharp corner in the middle pulled further out: its spike moves.
      for (std::size_t i = 17; i <= 19; ++i) s.paths[1].m_points[i].y += 25;
    };
    for (const auto& [scale, placeX, name] :
         {std::tuple{1.0, 0, "1"}, std::tuple{2.0, 40, "2"}, std::tuple{0.5, -20, "1/2"},
          std::tuple{0.25, 0, "1/4"}, std::tuple{0.2, 0, "1/5"}}) {
      QTest::addRow("corner moved, scale %s", name) << moveCorner << scale << placeX << (scale == 1.0);
    }
    QTest::newRow("control point moved") << Edit([](Scene& s) { s.paths[1].m_points[10] = {60, 190}; }) << 1.0 << 0
                                         << true;
    QTest::newRow("first anchor moved") << Edit([](Scene& s) { s.paths[1].m_points[0] = {5, 60}; }) << 1.0 << 0
                                        << true;
    QTest::newRow("last anchor moved") << Edit([](Scene& s) { s.paths[1].m_points.back() = {130, 190}; }) << 1.0
                                       << 0 << true;
    QTest::newRow("pen adds a segment") << Edit([](Scene& s) {
      s.paths[1].AppendSegment({120, 30}, {130, 60}, {140, 90});
    }) << 1.0 << 0 << true;
    QTest::newRow("anchor deleted") << Edit([](Scene& s) {
      std::vector<CPoint>& p = s.paths[1].m_points;
      p.erase(p.begin() + 17, p.begin() + 20);
    }) << 1.0 << 0 << true;
    QTest::newRow("anchor selected") << Edit([](Scene& s) { s.paths[1].m_selected.push_back(9); }) << 1.0 << 0
                                     << true;
    QTest::newRow("selection emptied") << Edit([](Scene& s) { s.paths[1].m_selected.clear(); }) << 1.0 << 0
                                       << false;
    QTest::newRow("pen starts a path") << Edit([](Scene& s) {
      s.paths.push_back(CBezierPath::FromPoints({{150, 100}}));
      s.current = 2;
    }) << 1.0 << 0 << false;
    QTest::newRow("another path made current") << Edit([](Scene& s) { s.current = 0; }) << 1.0 << 0 << false;
    QTest::newRow("no path current") << Edit([](Scene& s) { s.current = -1; }) << 1.0 << 0 << false;
    QTest::newRow("marquee shown") << Edit([](Scene& s) { s.marquee = CRect{40, 40, 90, 70}; }) << 1.0 << 0 << true;
    QTest::newRow("marquee shown, zoomed in") << Edit([](Scene& s) { s.marquee = CRect{90, 70, 40, 40}; }) << 2.0
                                              << 30 << true;
  }

  void areaHoldsEveryChangedPixel() {
    QFETCH(Edit, edit);
    QFETCH(double, scale);
    QFETCH(int, placeX);
    QFETCH(bool, local);
    const CViewTransform view = ViewAt(scale, placeX);
    Scene s = Zigzag();
    const repaint_area::Overlay before = OverlayOf(s);
    const QImage was = Picture(s, view);
    edit(s);
    const std::optional<QRect> area = repaint_area::Changed(before, OverlayOf(s), view, kSize);
    QVERIFY(area.has_value());
    const QImage is = Picture(s, view);
    QVERIFY2(was != is, "the edit changes the picture");
    const QString outside = DifferenceOutside(was, is, *area);
    QVERIFY2(outside.isEmpty(), qPrintable(outside));
    if (local) QVERIFY(area->width() * area->height() < kSize.width() * kSize.height() / 2);
  }

  void nothingChangedAsksForNothing() {
    const Scene s = Zigzag();
    const std::optional<QRect> area = repaint_area::Changed(OverlayOf(s), OverlayOf(s), {}, kSize);
    QVERIFY(area.has_value());
    QVERIFY(area->isEmpty());
  }

  // Edits that say where they changed curves (undo, redo and the
  // selection edits) may change paths other than the current one and the
  // list itself: the area holds every changed pixel.
  void areaWithNotedCurvesHoldsEveryChangedPixel_data() {
    QTest::addColumn<NotedEdit>("edit");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("placeX");
    QTest::addColumn<bool>("local");
    const NotedEdit moveOtherCorner = [](Scene& s, CChangedCurves& curves) {
      std::vector<CPoint>& p = s.paths[2].m_points;
      curves.AddSegmentsAround(p, 17, 20);
      for (std::size_t i = 17; i <= 19; ++i) p[i].y -= 25;
      curves.AddSegmentsAround(p, 17, 20);
    };
    for (const auto& [scale, placeX, name] :
         {std::tuple{1.0, 0, "1"}, std::tuple{2.0, 150, "2"}, std::tuple{0.5, -20, "1/2"},
          std::tuple{0.2, 0, "1/5"}}) {
      QTest::addRow("corner of another path moved, scale %s", name)
          << moveOtherCorner << scale << placeX << (scale == 1.0);
    }
    QTest::newRow("another path's anchor deleted") << NotedEdit([](Scene& s, CChangedCurves& curves) {
      std::vector<CPoint>& p = s.paths[2].m_points;
      curves.AddSegmentsAround(p, 17, 20);
      p.erase(p.begin() + 17, p.begin() + 20);
      curves.AddSegmentsAround(p, 17, 17);
    }) << 1.0 << 0 << true;
    QTest::newRow("first path removed, the current one moves up") << NotedEdit([](Scene& s, CChangedCurves& curves) {
      curves.AddPath(s.paths[0].m_points);
      s.paths.erase(s.paths.begin());
      s.current = 0;
    }) << 1.0 << 0 << false;
    QTest::newRow("path inserted first, not current") << NotedEdit([](Scene& s, CChangedCurves& curves) {
      CBezierPath added = CBezierPath::FromPoints({{200, 10}, {210, 60}, {230, 0}, {240, 50}});
      curves.AddPath(added.m_points);
      s.paths.insert(s.paths.begin(), std::move(added));
      s.current = 2;
    }) << 1.0 << 0 << false;
    QTest::newRow("last path removed, the current one stays") << NotedEdit([](Scene& s, CChangedCurves& curves) {
      curves.AddPath(s.paths[2].m_points);
      s.paths.pop_back();
    }) << 1.0 << 0 << false;
    QTest::newRow("pasted path made current") << NotedEdit([](Scene& s, CChangedCurves& curves) {
      CBezierPath pasted = CBezierPath::FromPoints(s.paths[0].m_points);
      for (CPoint& p : pasted.m_points) p += CPoint{10, 10};
      pasted.m_selected = {0, 3};
      curves.AddPath(pasted.m_points);
      s.paths.push_back(std::move(pasted));
      s.current = 3;
    }) << 1.0 << 0 << false;
  }

  void areaWithNotedCurvesHoldsEveryChangedPixel() {
    QFETCH(NotedEdit, edit);
    QFETCH(double, scale);
    QFETCH(int, placeX);
    QFETCH(bool, local);
    const CViewTransform view = ViewAt(scale, placeX);
    Scene s = TwoZigzags();
    const repaint_area::Overlay before = OverlayOf(s);
    const QImage was = Picture(s, view);
    CChangedCurves curves;
    edit(s, curves);
    const QRect area = repaint_area::ChangedWithCurves(before, OverlayOf(s), curves.Boxes(), view, kSize);
    const QImage is = Picture(s, view);
    QVERIFY2(was != is, "the edit changes the picture");
    const QString outside = DifferenceOutside(was, is, area);
    QVERIFY2(outside.isEmpty(), qPrintable(outside));
    if (local) QVERIFY(area.width() * area.height() < kSize.width() * kSize.height() / 2);
  }

  // Paths added or removed otherwise than by the pen's new path move what
  // the picture keeps: the whole view is repainted.
  void otherChangesOfTheListRepaintEverything_data() {
    QTest::addColumn<Edit>("edit");
    QTest::newRow("path added, not current") << Edit([](Scene& s) { s.paths.push_back(s.paths[0]); });
    QTest::newRow("path removed") << Edit([](Scene& s) {
      s.paths.erase(s.paths.begin());
      s.current = 0;
    });
  }

  void otherChangesOfTheListRepaintEverything() {
    QFETCH(Edit, edit);
    Scene s = Zigzag();
    const repaint_area::Overlay before = OverlayOf(s);
    edit(s);
    QVERIFY(!repaint_area::Changed(before, OverlayOf(s), {}, kSize).has_value());
  }
};

QTEST_MAIN(TestRepaintArea)
#include "TestRepaintArea.moc"
