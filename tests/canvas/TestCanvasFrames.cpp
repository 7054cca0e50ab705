#include <QtTest>

#include <QPainter>

#include <algorithm>
#include <random>
#include <vector>

#include "canvas/picture/CCanvasPicture.h"
#include "canvas/picture/CanvasPainter.h"
#include "canvas/Marquee.h"

// The kept picture following the frames of an animation: every frame, made
// from cached masks of the layers' drawings or not, must equal the plain
// painter's picture of the same drawings to the pixel.

using Paths = std::vector<CBezierPath>;

namespace {

constexpr QSize kSize(160, 120);
constexpr int kLayers = 3;
constexpr int kKeyFrames = 4;
// Enough that showing another drawing in the edited layer changes more
// paths than an edit redoes in place.
constexpr int kPathsPerDrawing = 20;

// Seeded curves of one to three segments across the whole canvas, so that
// drawings overlap and a missing or stale curve shows.
Paths RandomDrawing(std::mt19937& random) {
  std::uniform_int_distribution<std::int32_t> x(-10, kSize.width() + 10);
  std::uniform_int_distribution<std::int32_t> y(-10, kSize.height() + 10);
  std::uniform_int_distribution<int> segments(1, 3);
  Paths paths;
  for (int p = 0; p < kPathsPerDrawing; ++p) {
    std::vector<CPoint> points{{x(random), y(random)}};
    for (int s = segments(random); s > 0; --s) {
      for (int k = 0; k < 3; ++k) points.push_back({x(random), y(random)});
    }
    paths.push_back(CBezierPath::FromPoints(std::move(points)));
  }
  return paths;
}

// Layers of keyframe drawings; layer 0 is the edited one. At frame f a layer
// shows its keyframe (f + layer) % kKeyFrames, so each frame mixes them anew.
struct Animation {
  std::vector<std::vector<Paths>> layers;

  Animation() {
    std::mt19937 random(12);
    layers.resize(kLayers);
    for (auto& layer : layers) {
      for (int k = 0; k < kKeyFrames; ++k) layer.push_back(RandomDrawing(random));
    }
  }
  Paths& At(int layer, int frame) { return layers[layer][(frame + layer) % kKeyFrames]; }
};

// One step of the walk: go to a frame, or edit a drawing of the frame shown.
struct Step {
  // kSwapEdited: the edited layer alone shows another keyframe, the other
  // layers (and their revision) stay.
  enum Kind { kGoTo, kEditEdited, kEditOther, kSwapEdited } kind = kGoTo;
  int frame = 0;
};

std::vector<Step> Walk() {
  using K = Step::Kind;
  // Misses first, then frames seen before (hits), edits in between, and
  // frames revisited after an edit, whose old masks must not come back.
  return {{K::kGoTo, 0},      {K::kGoTo, 1},      {K::kGoTo, 2},      {K::kGoTo, 0},      {K::kGoTo, 3},
          {K::kEditEdited, 0}, {K::kGoTo, 1},      {K::kGoTo, 3},      {K::kEditOther, 0}, {K::kGoTo, 2},
          {K::kGoTo, 3},      {K::kGoTo, 0},      {K::kGoTo, 1},      {K::kGoTo, 3},
          {K::kSwapEdited, 1}, {K::kSwapEdited, 2}, {K::kSwapEdited, 1}};
}

// What the picture shows: the other layers, then the edited drawing with its
// current path's handles over all of them.
QImage Expected(const std::vector<const Paths*>& others, const Paths& edited, std::int32_t current,
                const CViewTransform& view) {
  QImage image(kSize, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  Paths all;
  for (const Paths* drawing : others) all.insert(all.end(), drawing->begin(), drawing->end());
  all.insert(all.end(), edited.begin(), edited.end());
  PaintCanvas(painter, kSize, all, -1, marquee::Absent(), view);
  PaintCanvasOverlay(painter, edited, current, marquee::Absent(), view);
  return image;
}

int DifferentPixels(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  }
  return n;
}

}  // namespace

class TestCanvasFrames : public QObject {
  Q_OBJECT

 private slots:
  void everyFrameMatchesThePlainPainter_data() {
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("current");
    const auto mask = static_cast<qint64>(((kSize.width() + 63) / 64) * 8 * kSize.height());
    const auto roomy = static_cast<qint64>(CDrawingMaskCache::kDefaultLimitBytes);
    QTest::newRow("roomy cache") << roomy << 1.0 << -1;
    QTest::newRow("cache of one byte") << qint64{1} << 1.0 << -1;
    QTest::newRow("cache of three masks") << 3 * mask << 1.0 << -1;
    QTest::newRow("current path left out") << roomy << 1.0 << 2;
    QTest::newRow("current path, tiny cache") << 2 * mask << 1.0 << 0;
    QTest::newRow("zoomed in") << roomy << 2.0 << 1;
    QTest::newRow("zoomed out to hairlines") << roomy << 0.25 << -1;
  }
  void everyFrameMatchesThePlainPainter() {
    QFETCH(qint64, limit);
    QFETCH(double, scale);
    QFETCH(int, current);
    CViewTransform view;
    view.ZoomAbout(scale, {0, 0});
    Animation animation;
    CCanvasPicture picture(static_cast<std::size_t>(limit));
    // The edited drawing is a list of its own, as the document keeps it,
    // copied in from the keyframe and back when edited.
    Paths edited;
    int frame = 0;
    std::uint64_t revision = 1;
    for (const Step& step : Walk()) {
      switch (step.kind) {
        case Step::kGoTo:
          frame = step.frame;
          edited = animation.At(0, frame);
          ++revision;
          break;
        case Step::kEditEdited:
          // A drag of one point: the others' revision stays.
          edited[1].m_points[0] = CPoint{kSize.width() / 2, kSize.height() / 2};
          animation.At(0, frame) = edited;
          break;
        case Step::kSwapEdited:
          edited = animation.At(0, step.frame);
          break;
        case Step::kEditOther:
          // Changed in place, at the same address, so only its points tell.
          animation.At(1, frame)[0].m_points.back() = CPoint{3, kSize.height() - 3};
          ++revision;
          break;
      }
      std::vector<const Paths*> others;
      for (int layer = kLayers - 1; layer > 0; --layer) others.push_back(&animation.At(layer, frame));
      QImage shown(kSize, QImage::Format_ARGB32_Premultiplied);
      {
        QPainter painter(&shown);
        picture.Paint(painter, kSize, edited, current, marquee::Absent(), view, CanvasBackdrop{others, revision});
      }
      const QImage expected = Expected(others, edited, current, view);
      QVERIFY2(shown == expected, qPrintable(QStringLiteral("frame %1 after a step of kind %2: %3 pixels differ")
                                                 .arg(frame)
                                                 .arg(step.kind)
                                                 .arg(DifferentPixels(shown, expected))));
    }
    const CDrawingMaskCache& masks = picture.Masks();
    // A mask larger than the limit is still made and kept alone.
    QVERIFY(masks.HeldBytes() <= std::max<std::size_t>(static_cast<std::size_t>(limit),
                                                       static_cast<std::size_t>(((kSize.width() + 63) / 64) * 8 *
                                                                                kSize.height())));
    // Frames come back, so a cache with room finds masks again.
    if (limit == static_cast<qint64>(CDrawingMaskCache::kDefaultLimitBytes)) QVERIFY(masks.Hits() > 0);
  }

  // A drawing given again with equal points but as another list finds its
  // mask; a changed point does not.
  void masksAreFoundByPoints() {
    std::mt19937 random(5);
    const Paths drawing = RandomDrawing(random);
    CDrawingMaskCache cache;
    CDrawingMaskCache::Mask first;
    CDrawingMaskCache::Clear(first, kSize);
    cache.AddDrawing(first, drawing, {});
    const Paths copy = drawing;
    CDrawingMaskCache::Mask again;
    CDrawingMaskCache::Clear(again, kSize);
    cache.AddDrawing(again, copy, {});
    QCOMPARE(cache.Hits(), 1);
    QVERIFY(again.bits == first.bits);
    Paths moved = drawing;
    moved[0].m_points[0] = CPoint{moved[0].m_points[0].x + 7, moved[0].m_points[0].y};
    CDrawingMaskCache::Mask changed;
    CDrawingMaskCache::Clear(changed, kSize);
    cache.AddDrawing(changed, moved, {});
    QCOMPARE(cache.Hits(), 1);
    QCOMPARE(cache.Misses(), 2);
  }

  // Whichever point of a drawing moves, the cache gives the moved drawing
  // its own mask, never the one kept of it before.
  void movedPointNeverFindsTheOldMask_data() {
    QTest::addColumn<int>("path");
    QTest::addColumn<int>("point");
    QTest::newRow("first point") << 0 << 0;
    QTest::newRow("second point") << 3 << 1;
    QTest::newRow("a control point before the middle") << 5 << 2;
    QTest::newRow("last point") << 7 << -1;
  }
  void movedPointNeverFindsTheOldMask() {
    QFETCH(int, path);
    QFETCH(int, point);
    std::mt19937 random(9);
    const Paths drawing = RandomDrawing(random);
    CDrawingMaskCache cache;
    CDrawingMaskCache::Mask before;
    CDrawingMaskCache::Clear(before, kSize);
    cache.AddDrawing(before, drawing, {});
    Paths moved = drawing;
    std::vector<CPoint>& points = moved[static_cast<std::size_t>(path)].m_points;
    CPoint& p = points[point < 0 ? points.size() - 1 : static_cast<std::size_t>(point)];
    p = CPoint{kSize.width() - 1 - p.x, kSize.height() - 1 - p.y};
    CDrawingMaskCache::Mask found;
    CDrawingMaskCache::Clear(found, kSize);
    cache.AddDrawing(found, moved, {});
    CDrawingMaskCache fresh;
    CDrawingMaskCache::Mask expected;
    CDrawingMaskCache::Clear(expected, kSize);
    fresh.AddDrawing(expected, moved, {});
    QVERIFY(found.bits == expected.bits);
    QVERIFY(found.bits != before.bits);
  }
};

QTEST_MAIN(TestCanvasFrames)
#include "TestCanvasFrames.moc"
