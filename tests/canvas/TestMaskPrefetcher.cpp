// Masks made ahead of need, off the GUI thread, and handed to the canvas:
// a handed-over mask serves exactly the drawing it was made of, a drawing
// edited since never gets it, stopping drops everything, and playback finds
// the masks of the frames it shows made ahead, with the frames' pixels exact.
#include <QtTest>

#include <QPainter>

#include <chrono>
#include <random>
#include <vector>

#include "../model/PlaybackFixtures.h"
#include "canvas/picture/CDrawingMaskCache.h"
#include "canvas/picture/CMaskPrefetcher.h"
#include "canvas/CNimloStudioView.h"
#include "canvas/picture/CanvasPainter.h"
#include "canvas/picture/StageOverlay.h"
#include "canvas/Marquee.h"
#include "model/CNimloStudioDoc.h"

using Paths = std::vector<CBezierPath>;

namespace {

constexpr QSize kSize(200, 150);

// Seeded curves within the box at (left, top) of the given side.
Paths RandomDrawing(std::mt19937& random, int paths, QRect box) {
  std::uniform_int_distribution<std::int32_t> x(box.left(), box.right());
  std::uniform_int_distribution<std::int32_t> y(box.top(), box.bottom());
  Paths drawing;
  for (int p = 0; p < paths; ++p) {
    std::vector<CPoint> points{{x(random), y(random)}};
    for (int k = 0; k < 3; ++k) points.push_back({x(random), y(random)});
    drawing.push_back(CBezierPath::FromPoints(std::move(points)));
  }
  return drawing;
}

CDrawingMaskCache::Mask MaskFound(CDrawingMaskCache& cache, const Paths& drawing, const CViewTransform& view) {
  CDrawingMaskCache::Mask mask;
  CDrawingMaskCache::Clear(mask, kSize);
  cache.AddDrawing(mask, drawing, view);
  return mask;
}

// The mask a cache of its own makes of the drawing on the spot.
CDrawingMaskCache::Mask MaskMadeNow(const Paths& drawing, const CViewTransform& view) {
  CDrawingMaskCache cache;
  return MaskFound(cache, drawing, view);
}

void Want(CMaskPrefetcher& prefetcher, const std::vector<const Paths*>& drawings, const CViewTransform& view) {
  std::vector<CMaskPrefetcher::Wanted> wanted;
  for (const Paths* drawing : drawings) wanted.push_back({CDrawingMaskCache::KeyOf(*drawing, kSize, view), drawing});
  prefetcher.Want(wanted, kSize, view);
}

// Every mask the prefetcher finishes, waiting for its workers (if any) to
// finish `count` of them.
void Finish(CMaskPrefetcher& prefetcher, std::size_t count, std::vector<CMaskPrefetcher::Made>& made) {
  const auto take = [&] {
    while (prefetcher.RunOne()) {
    }
    for (CMaskPrefetcher::Made& m : prefetcher.TakeFinished()) made.push_back(std::move(m));
    return made.size() >= count;
  };
  QTRY_VERIFY_WITH_TIMEOUT(take(), 60'000);
}

// A canvas on an animation of two layers whose every keyframe holds a
// drawing of its own, with no worker threads: masks are made ahead only
// when the test says so.
struct AnimationCanvas {
  static constexpr int kFrames = 8;
  CNimloStudioDoc doc;
  CNimloStudioView view;
  fixtures::CFakeTime time;

  AnimationCanvas() {
    std::mt19937 random(21);
    doc.SetPlaybackTime(time.Source());
    const QRect whole(QPoint(-5, -5), kSize + QSize(10, 10));
    const bool made = doc.ApplyTimeLineEdit(
        [&](CAnimation& a) {
          // Keyframes every frame on the upper layer, every other frame on the lower one.
          CLayer upper("U");
          CLayer lower("L");
          upper.SetFrameCount(kFrames);
          lower.SetFrameCount(kFrames);
          for (int f = 0; f < kFrames; ++f) {
            upper.SetKeyFrame(f, RandomDrawing(random, 20, whole));
            if (f % 2 == 0) lower.SetKeyFrame(f, RandomDrawing(random, 20, whole));
          }
          a.GetLayer(3) = std::move(upper);
          a.GetLayer(4) = std::move(lower);
          return true;
        },
        -1, EditCell{4, 0});
    if (!made) qFatal("the animation was refused");
    doc.AddView(&view);
    view.OnInitialUpdate();
    view.SetMaskPrefetchThreads(0);
    view.resize(kSize + QSize(2 * view.frameWidth(), 2 * view.frameWidth()));
    view.show();
  }
  ~AnimationCanvas() { doc.RemoveView(&view); }

  QImage Shown() {
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    view.OnDraw(painter);
    return image;
  }

  // Every layer's drawing at the frame shown, as the plain painter paints it,
  // with the stage's marks.
  QImage Expected() {
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    PaintCanvas(painter, image.size(), doc.PictureShown(), -1, marquee::Absent(), view.View());
    PaintCanvasOverlay(painter, doc.m_paths, doc.m_currentPath, marquee::Absent(), view.View());
    // The drawing reaches above and left of the stage, which the canvas tints.
    stage_overlay::Paint(painter, image.size(), doc.GetStage(), view.View());
    return image;
  }

  void MakeEveryMaskAhead() {
    while (view.PrefetchOneMask()) {
    }
  }
};

}  // namespace

class TestMaskPrefetcher : public QObject {
  Q_OBJECT

 private slots:
  void handedOverMaskServesItsDrawing_data() {
    QTest::addColumn<int>("threads");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRect>("box");
    const QRect whole(QPoint(-10, -10), kSize + QSize(20, 20));
    QTest::newRow("made here") << 0 << 1.0 << whole;
    QTest::newRow("made by a worker") << 1 << 1.0 << whole;
    QTest::newRow("small drawing off the word edges") << 0 << 1.0 << QRect(70, 40, 23, 17);
    QTest::newRow("small drawing at the right edge") << 1 << 1.0 << QRect(185, 120, 30, 40);
    QTest::newRow("zoomed in") << 0 << 3.0 << QRect(10, 10, 40, 30);
    QTest::newRow("zoomed out to hairlines") << 1 << 0.25 << whole;
  }
  void handedOverMaskServesItsDrawing() {
    QFETCH(int, threads);
    QFETCH(double, scale);
    QFETCH(QRect, box);
    CViewTransform view;
    view.ZoomAbout(scale, {0, 0});
    std::mt19937 random(3);
    const Paths drawing = RandomDrawing(random, 12, box);
    CMaskPrefetcher prefetcher(threads);
    Want(prefetcher, {&drawing}, view);
    std::vector<CMaskPrefetcher::Made> made;
    Finish(prefetcher, 1, made);
    QCOMPARE(made.size(), std::size_t{1});
    CDrawingMaskCache cache;
    cache.Adopt(made[0].drawing, made[0].view, std::move(made[0].mask));
    const CDrawingMaskCache::Mask found = MaskFound(cache, drawing, view);
    // Found, not made again, and the same pixels as made on the spot.
    QCOMPARE(cache.Misses(), 0);
    QVERIFY(found.bits == MaskMadeNow(drawing, view).bits);
    // And so the same picture as the plain painter's.
    QImage expanded(kSize, QImage::Format_ARGB32_Premultiplied);
    CDrawingMaskCache::Expand(found, expanded);
    QImage plain(kSize, QImage::Format_ARGB32_Premultiplied);
    {
      QPainter painter(&plain);
      PaintCanvas(painter, kSize, drawing, -1, marquee::Absent(), view);
    }
    QCOMPARE(expanded, plain);
  }

  // The masks of a frame's new drawings made side by side are those made one
  // by one: each is found afterwards, made once, with the same bits; a
  // drawing kept already, an empty one and one shown twice are not made again.
  void missingMasksMadeSideBySide_data() {
    QTest::addColumn<int>("threads");
    QTest::newRow("one thread") << 1;
    QTest::newRow("two") << 2;
    QTest::newRow("more than drawings") << 9;
  }
  void missingMasksMadeSideBySide() {
    QFETCH(int, threads);
    std::mt19937 random(11);
    const QRect whole(QPoint(-10, -10), kSize + QSize(20, 20));
    const Paths kept = RandomDrawing(random, 8, whole);
    const Paths first = RandomDrawing(random, 8, whole);
    const Paths second = RandomDrawing(random, 8, QRect(30, 30, 60, 40));
    const Paths empty;
    CViewTransform view;
    view.ZoomAbout(1.5, {0, 0});
    CDrawingMaskCache cache;
    MaskFound(cache, kept, view);
    const std::vector<const Paths*> frame{&kept, &first, &empty, &second, &first};
    cache.MakeMissing(frame, kSize, view, threads);
    const std::int64_t made = cache.Misses();
    for (const Paths* drawing : {&kept, &first, &second}) {
      QVERIFY(MaskFound(cache, *drawing, view).bits == MaskMadeNow(*drawing, view).bits);
    }
    // Three masks in all: the kept one, then the two new ones.
    QCOMPARE(cache.Misses(), std::int64_t{3});
    QCOMPARE(made, std::int64_t{threads > 1 ? 3 : 1});
  }

  // Expanding part of a mask writes exactly that part, whatever its edges.
  void expandWritesOnlyTheArea_data() {
    QTest::addColumn<QRect>("area");
    QTest::newRow("within one word") << QRect(3, 5, 20, 7);
    QTest::newRow("across words, odd edges") << QRect(61, 0, 70, 30);
    QTest::newRow("to the right edge") << QRect(129, 100, 71, 50);
    QTest::newRow("one pixel") << QRect(64, 64, 1, 1);
  }
  void expandWritesOnlyTheArea() {
    QFETCH(QRect, area);
    std::mt19937 random(8);
    const Paths drawing = RandomDrawing(random, 30, QRect(QPoint(0, 0), kSize));
    const CDrawingMaskCache::Mask mask = MaskMadeNow(drawing, {});
    QImage whole(kSize, QImage::Format_ARGB32_Premultiplied);
    CDrawingMaskCache::Expand(mask, whole);
    constexpr QRgb kUntouched = 0xFF123456;
    QImage part(kSize, QImage::Format_ARGB32_Premultiplied);
    part.fill(kUntouched);
    CDrawingMaskCache::Expand(mask, part, area);
    for (int y = 0; y < kSize.height(); ++y) {
      for (int x = 0; x < kSize.width(); ++x) {
        const QRgb expected = area.contains(x, y) ? whole.pixel(x, y) : kUntouched;
        if (part.pixel(x, y) != expected) QFAIL(qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
      }
    }
  }

  // The copy is taken when the drawing is asked for: a drawing edited
  // before its mask is made keeps being painted from its own points.
  void editedDrawingNeverGetsAStaleMask() {
    std::mt19937 random(4);
    Paths drawing = RandomDrawing(random, 12, QRect(QPoint(0, 0), kSize));
    CMaskPrefetcher prefetcher(0);
    Want(prefetcher, {&drawing}, {});
    drawing[0].m_points[1] = CPoint{kSize.width() - 1, 0};
    std::vector<CMaskPrefetcher::Made> made;
    Finish(prefetcher, 1, made);
    QCOMPARE(made.size(), std::size_t{1});
    CDrawingMaskCache cache;
    cache.Adopt(made[0].drawing, made[0].view, std::move(made[0].mask));
    QVERIFY(MaskFound(cache, drawing, {}).bits == MaskMadeNow(drawing, {}).bits);
    QCOMPARE(cache.Misses(), 1);
  }

  void stopDropsWhatWaitsAndWhatIsFinished() {
    std::mt19937 random(5);
    const Paths a = RandomDrawing(random, 5, QRect(QPoint(0, 0), kSize));
    const Paths b = RandomDrawing(random, 5, QRect(QPoint(0, 0), kSize));
    CMaskPrefetcher prefetcher(0);
    Want(prefetcher, {&a, &b}, {});
    QVERIFY(prefetcher.RunOne());
    prefetcher.Stop();
    QVERIFY(prefetcher.TakeFinished().empty());
    QVERIFY(!prefetcher.RunOne());
    QVERIFY(!prefetcher.InHand(CDrawingMaskCache::KeyOf(b, kSize, {})));
  }

  // Workers busy on long drawings give them up when stopped, and end when
  // the prefetcher goes (the sanitizers watch the threads).
  void workersStopAtOnce_data() {
    QTest::addColumn<bool>("stopFirst");
    QTest::newRow("stopped") << true;
    QTest::newRow("destroyed while working") << false;
  }
  void workersStopAtOnce() {
    QFETCH(bool, stopFirst);
    std::mt19937 random(6);
    std::vector<Paths> drawings;
    for (int i = 0; i < 6; ++i) drawings.push_back(RandomDrawing(random, 400, QRect(QPoint(0, 0), kSize)));
    std::vector<const Paths*> pointers;
    for (const Paths& drawing : drawings) pointers.push_back(&drawing);
    auto prefetcher = std::make_unique<CMaskPrefetcher>(2);
    Want(*prefetcher, pointers, {});
    if (stopFirst) {
      prefetcher->Stop();
      QVERIFY(prefetcher->TakeFinished().empty());
      for (const Paths* drawing : pointers) QVERIFY(!prefetcher->InHand(CDrawingMaskCache::KeyOf(*drawing, kSize, {})));
    }
    prefetcher.reset();
  }

  // Play from a fresh canvas with every mask ahead made between frames:
  // no frame makes a mask, and every frame is exact.
  void playbackFindsItsMasksMadeAhead() {
    AnimationCanvas canvas;
    QCOMPARE(canvas.Shown(), canvas.Expected());
    canvas.doc.OnControlPlay();
    QVERIFY(canvas.doc.IsPlaying());
    const std::int64_t madeBeforePlaying = canvas.view.Picture().Masks().Misses();
    const auto frameTime = std::chrono::nanoseconds{1'000'000'000 / canvas.doc.GetAnimation().GetFrameRate()};
    for (int i = 0; i < 2 * AnimationCanvas::kFrames; ++i) {
      canvas.MakeEveryMaskAhead();
      canvas.time.Advance(frameTime);
      canvas.doc.OnPlaybackTick();
      QVERIFY2(canvas.Shown() == canvas.Expected(), qPrintable(QStringLiteral("frame %1").arg(canvas.doc.EditFrame())));
    }
    QCOMPARE(canvas.view.Picture().Masks().Misses(), madeBeforePlaying);
  }

  // A drawing edited after its mask was made ahead shows as edited.
  void editAfterMaskingShowsTheEdit() {
    AnimationCanvas canvas;
    QCOMPARE(canvas.Shown(), canvas.Expected());
    canvas.MakeEveryMaskAhead();
    // Frame 1's upper drawing, its mask made ahead, is moved in place.
    canvas.doc.SetEditCell(3, 1);
    canvas.doc.BeginEdit();
    canvas.doc.NoteChangingPath(0);
    canvas.doc.m_paths[0].m_points[0] = CPoint{kSize.width() / 2, kSize.height() / 2};
    canvas.doc.EndEdit();
    canvas.doc.SetEditCell(4, 1);
    QCOMPARE(canvas.Shown(), canvas.Expected());
  }

  // With a worker thread, as the program runs: the masks it makes reach the
  // canvas through the event loop, and the next frame finds them.
  void workerMasksReachTheCanvas() {
    AnimationCanvas canvas;
    canvas.view.SetMaskPrefetchThreads(1);
    QCOMPARE(canvas.Shown(), canvas.Expected());
    const auto heldAhead = [&] {
      const QSize size = canvas.view.viewport()->size();
      for (const CLayer::Drawing* drawing : canvas.doc.DrawingsAhead(AnimationCanvas::kFrames * 2)) {
        if (!canvas.view.Picture().Masks().Holds(CDrawingMaskCache::KeyOf(*drawing, size, canvas.view.View()),
                                                 *drawing)) {
          return false;
        }
      }
      return true;
    };
    QTRY_VERIFY_WITH_TIMEOUT(heldAhead(), 60'000);
    const std::int64_t made = canvas.view.Picture().Masks().Misses();
    canvas.doc.OnControlNextFrame();
    QCOMPARE(canvas.Shown(), canvas.Expected());
    QCOMPARE(canvas.view.Picture().Masks().Misses(), made);
  }

  void nothingIsMadeAheadUnderTheOnionSkin() {
    AnimationCanvas canvas;
    canvas.view.OnViewOnionSkin();
    canvas.Shown();
    QVERIFY(!canvas.view.PrefetchOneMask());
  }
};

QTEST_MAIN(TestMaskPrefetcher)
#include "TestMaskPrefetcher.moc"
