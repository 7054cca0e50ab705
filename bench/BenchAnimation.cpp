// The canvas following the playhead through the seeded benchmark animation
// (5 layers of 100 keyframes of 100 paths each, keyframes 2 to 4 frames
// apart) at 1920 x 1080: moving the playhead to another frame and painting
// it, and one frame of playback, as the canvas view paints them.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <memory>

#include "SceneGenerator.h"
#include "canvas/CNimloStudioView.h"
#include "model/CAnimationFile.h"
#include "model/CNimloStudioDoc.h"

namespace {

constexpr scene::ViewSize kView{1920, 1080};
const scene::AnimationShape kShape;
// Jumps of the playhead: far enough that every layer shows another keyframe.
constexpr std::int32_t kJump = 37;
// Frames timed on a fresh canvas: fewer than the animation has, so that none
// comes twice (the "frames" counter shows the count, which the jump must not divide).
constexpr int kFirstPass = 150;

// The document opened from the benchmark animation, with a canvas view of
// the benchmark's size painting into an image of its own.
class CAnimationCanvas {
 public:
  CAnimationCanvas() {
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("bench.nmlf")).toStdString();
    m_ok = CAnimationFile::Save(path, scene::Animation(kShape, kView)).Ok() && m_doc.OnOpenDocument(path).Ok();
    m_doc.AddView(&m_view);
    m_view.OnInitialUpdate();
    m_view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view.resize(kView.width + 2 * m_view.frameWidth(), kView.height + 2 * m_view.frameWidth());
    m_view.show();
    // No worker threads: masks are made ahead only where a benchmark says
    // so, on its own thread, and no thread competes with the timed one.
    m_view.SetMaskPrefetchThreads(0);
    m_frame = QImage(m_view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    m_doc.SetPlaybackTime([this] { return m_now; });
    Paint();
  }
  ~CAnimationCanvas() { m_doc.RemoveView(&m_view); }

  bool Ok() const { return m_ok && m_view.viewport()->size() == QSize(kView.width, kView.height); }
  CNimloStudioDoc& Doc() { return m_doc; }
  CNimloStudioView& View() { return m_view; }
  void Advance(std::chrono::nanoseconds by) { m_now += by; }

  // Every frame once, as the first loop of playback shows them; back at 0.
  void ShowEveryFrame() {
    const std::int32_t frames = m_doc.GetAnimation().GetLastFrame() + 1;
    for (std::int32_t f = 0; f <= frames; ++f) {
      m_doc.SetEditCell(m_doc.EditLayer(), f % frames);
      m_doc.UpdateAllViews(nullptr, CNimloStudioDoc::kHintAnimationChanged, nullptr);
      Paint();
    }
  }

  // As the view's paint event does after an update.
  void Paint() {
    QPainter painter(&m_frame);
    m_view.OnDraw(painter);
    benchmark::DoNotOptimize(m_frame.constBits());
  }

 private:
  CNimloStudioDoc m_doc;
  CNimloStudioView m_view;
  QImage m_frame;
  CPlaybackClock::TimePoint m_now{std::chrono::hours{1}};
  bool m_ok = false;
};

// Argument 1: every frame was shown once before, as from the second loop of
// playback on, so that the canvas finds every layer's mask kept; 0: a fresh
// canvas, timed over its first kFirstPass frames, each shown for the first
// time (a layer whose keyframe was already shown still finds its mask).
void BM_MovePlayheadAndRepaint(benchmark::State& state) {
  CAnimationCanvas canvas;
  if (!canvas.Ok()) state.SkipWithError("no benchmark document");
  CNimloStudioDoc& doc = canvas.Doc();
  const std::int32_t frames = doc.GetAnimation().GetLastFrame() + 1;
  std::int32_t frame = 0;
  if (state.range(0) != 0) canvas.ShowEveryFrame();
  for (auto _ : state) {
    frame = (frame + kJump) % frames;
    // What a click on the timeline does: the edited cell moves and every view updates.
    doc.SetEditCell(doc.EditLayer(), frame);
    doc.UpdateAllViews(nullptr, CNimloStudioDoc::kHintAnimationChanged, nullptr);
    canvas.Paint();
  }
  state.counters["paths"] = kShape.layers * kShape.pathsPerKeyFrame;
  state.counters["frames"] = frames;
}

// Argument 2 (prefetch): 1 lets the canvas make the masks of the frames
// coming next between two frames, as its worker thread does beside the GUI
// thread: after each frame, masks are made (untimed) on this thread for as
// long as one frame lasts at the frame rate, an overrun counted against the
// next frame's turn. So a worker that has one core to itself is imitated;
// 0 makes no mask ahead.
void BM_PlaybackFrame(benchmark::State& state) {
  CAnimationCanvas canvas;
  if (!canvas.Ok()) state.SkipWithError("no benchmark document");
  CNimloStudioDoc& doc = canvas.Doc();
  if (state.range(0) != 0) canvas.ShowEveryFrame();
  const bool prefetch = state.range(1) != 0;
  doc.OnControlPlay();
  if (!doc.IsPlaying()) state.SkipWithError("did not play");
  const auto frameTime = std::chrono::nanoseconds{1'000'000'000 / doc.GetAnimation().GetFrameRate()};
  std::chrono::nanoseconds workerTime{0};
  for (auto _ : state) {
    canvas.Advance(frameTime);
    doc.OnPlaybackTick();
    canvas.Paint();
    if (!prefetch) continue;
    state.PauseTiming();
    workerTime += frameTime;
    while (workerTime > std::chrono::nanoseconds{0}) {
      const auto start = std::chrono::steady_clock::now();
      if (!canvas.View().PrefetchOneMask()) break;
      workerTime -= std::chrono::steady_clock::now() - start;
    }
    // Time a worker found nothing to do is not saved up.
    workerTime = std::min(workerTime, std::chrono::nanoseconds{0});
    state.ResumeTiming();
  }
  state.counters["paths"] = kShape.layers * kShape.pathsPerKeyFrame;
}

}  // namespace

BENCHMARK(BM_MovePlayheadAndRepaint)->ArgName("seen")->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_MovePlayheadAndRepaint)->ArgName("seen")->Arg(0)->Iterations(kFirstPass)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_PlaybackFrame)->ArgNames({"seen", "prefetch"})->Args({1, 0})->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_PlaybackFrame)->ArgNames({"seen", "prefetch"})->Args({0, 0})->Iterations(kFirstPass)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_PlaybackFrame)->ArgNames({"seen", "prefetch"})->Args({0, 1})->Iterations(kFirstPass)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
