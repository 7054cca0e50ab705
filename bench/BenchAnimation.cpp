// The canvas following the playhead through the seeded benchmark animation
// (5 layers of 100 keyframes of 100 paths each, keyframes 2 to 4 frames
// apart), in a window whose canvas is 1920 x 1080 with the timeline strip
// above it: moving the playhead to another frame and painting it, playback
// at its frame rate with the canvas's mask workers making masks ahead, and
// the memory a played animation leaves; and scrubbing, the playhead dragged
// along the timeline's header across 100 frames, each frame painted as the
// mouse passes it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "CBenchWindow.h"
#include "ProcessMeasures.h"
#include "SceneGenerator.h"
#include "model/CAnimationFile.h"
#include "model/CNimloStudioDoc.h"
#include "timeline/CTimeLineView.h"

namespace {

constexpr scene::ViewSize kView{1920, 1080};
const scene::AnimationShape kShape;
// Jumps of the playhead: far enough that every layer shows another keyframe.
constexpr std::int32_t kJump = 37;
// Frames timed on a fresh canvas: fewer than the animation has, so that none
// comes twice (the "frames" counter shows the count, which the jump must not divide).
constexpr int kFirstPass = 150;
// Frames a scrub crosses, from frame 0 on and back.
constexpr std::int32_t kScrubFrames = 100;

// The benchmark animation opened through File > Open in a window of the
// benchmark's size, with the playback clock in the benchmark's hands.
class CAnimationWindow {
 public:
  CAnimationWindow() : m_window(QSize(kView.width, kView.height)) {
    const QString path = m_folder.filePath(QStringLiteral("bench.nmlf"));
    m_ok = m_window.Ok() && CAnimationFile::Save(path.toStdString(), scene::Animation(kShape, kView)).Ok() &&
           m_window.Open(path) && m_window.Paint();
    Doc().SetPlaybackTime([this] { return m_now; });
  }

  bool Ok() const { return m_ok; }
  CNimloStudioDoc& Doc() { return m_window.Doc(); }
  CBenchWindow& Window() { return m_window; }
  std::int32_t Frames() { return Doc().GetAnimation().GetLastFrame() + 1; }
  std::chrono::nanoseconds FrameTime() {
    return std::chrono::nanoseconds{1'000'000'000 / Doc().GetAnimation().GetFrameRate()};
  }
  void Advance(std::chrono::nanoseconds by) { m_now += by; }

  // What a click on the timeline does: the edited cell moves and every view
  // updates; then the window paints.
  void ShowFrame(std::int32_t frame) {
    Doc().SetEditCell(Doc().EditLayer(), frame);
    Doc().UpdateAllViews(nullptr, CNimloStudioDoc::kHintAnimationChanged, nullptr);
    m_window.Paint();
  }
  // Every frame once, as the first loop of playback shows them; back at 0.
  void ShowEveryFrame() {
    for (std::int32_t f = 0; f <= Frames(); ++f) ShowFrame(f % Frames());
  }

 private:
  QTemporaryDir m_folder;
  CBenchWindow m_window;
  CPlaybackClock::TimePoint m_now{std::chrono::hours{1}};
  bool m_ok = false;
};

// Argument 1: every frame was shown once before, as from the second loop of
// playback on, so that the canvas finds every layer's mask kept; 0: a fresh
// canvas, timed over its first kFirstPass frames, each shown for the first
// time (a layer whose keyframe was already shown still finds its mask, and
// the mask workers make what they can between jumps, which here is little:
// the jumps come one after another).
void MovePlayheadAndRepaint(benchmark::State& state, bool seen) {
  CAnimationWindow canvas;
  if (!canvas.Ok()) {
    state.SkipWithError("no benchmark document");
    return;
  }
  std::int32_t frame = 0;
  if (seen) canvas.ShowEveryFrame();
  for (auto _ : state) {
    frame = (frame + kJump) % canvas.Frames();
    canvas.ShowFrame(frame);
  }
  state.counters["paths"] = kShape.layers * kShape.pathsPerKeyFrame;
  state.counters["frames"] = canvas.Frames();
}

// Playback as the window runs it: each frame the playback timer's wake-up
// (the frame due shown, the canvas and the timeline strip painted by the
// event loop) is timed; between frames, untimed, the event loop runs until
// the next frame is due, as the window idles, while the mask workers make
// the masks of the frames coming next. `seen` as above. Besides the time of
// a frame's work and the process's CPU time during it: the process's CPU
// time per frame over the whole run, idle gaps and workers included; the
// frames that took longer than a frame lasts; and the frames shown per
// second of the run.
void PlaybackFrame(benchmark::State& state, bool seen) {
  CAnimationWindow canvas;
  if (!canvas.Ok()) {
    state.SkipWithError("no benchmark document");
    return;
  }
  CNimloStudioDoc& doc = canvas.Doc();
  if (seen) canvas.ShowEveryFrame();
  doc.OnControlPlay();
  if (!doc.IsPlaying()) {
    state.SkipWithError("did not play");
    return;
  }
  const auto frameTime = canvas.FrameTime();
  int late = 0;
  const double cpuBefore = process::CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  auto due = start;
  for (auto _ : state) {
    canvas.Advance(frameTime);
    doc.OnPlaybackTick();
    canvas.Window().Paint();
    state.PauseTiming();
    due += frameTime;
    const auto now = std::chrono::steady_clock::now();
    if (now > due) {
      ++late;
      due = now;
    }
    canvas.Window().Idle(due - now);
    state.ResumeTiming();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto frames = static_cast<double>(state.iterations());
  state.counters["paths"] = kShape.layers * kShape.pathsPerKeyFrame;
  state.counters["cpu_all_ms_per_frame"] = (process::CpuSeconds() - cpuBefore) * 1e3 / frames;
  state.counters["late_frames"] = late;
  state.counters["shown_fps"] = frames / seconds;
}

// The process's resident memory once the animation has been opened in the
// window and played through once at its frame rate, the workers making
// masks ahead, then stopped. The peak is the process's so far: run this
// row alone (--benchmark_filter) for its own. Timed once; the time is the
// playback's.
void PlayedMemory(benchmark::State& state) {
  for (auto _ : state) {
    CAnimationWindow canvas;
    if (!canvas.Ok()) {
      state.SkipWithError("no benchmark document");
      return;
    }
    CNimloStudioDoc& doc = canvas.Doc();
    doc.OnControlPlay();
    const auto frameTime = canvas.FrameTime();
    for (std::int32_t f = 1; f < canvas.Frames(); ++f) {
      const auto due = std::chrono::steady_clock::now() + frameTime;
      canvas.Advance(frameTime);
      doc.OnPlaybackTick();
      canvas.Window().Paint();
      canvas.Window().Idle(due - std::chrono::steady_clock::now());
    }
    doc.OnControlStop();
    canvas.Window().Paint();
    const process::Memory memory = process::ResidentMemory();
    state.counters["rss_MB"] = memory.residentMB;
    state.counters["peak_rss_MB"] = memory.peakMB;
  }
}

// A left-button mouse event on the timeline's header, over the frame's column.
void HeaderMouse(CTimeLineView& pane, QEvent::Type type, Qt::MouseButtons buttons, std::int32_t frame) {
  CTimeLineCtrl& control = pane.m_timeLineCtrl;
  QWidget* client = control.viewport();
  const CTimeLineGeometry geometry = control.Geometry();
  const QPointF at(geometry.PlayheadX(frame), CTimeLineGeometry::kHeaderHeight / 2);
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, at, client->mapToGlobal(at), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(client, &event);
}

// The playhead dragged along the header one frame per mouse move, from frame
// 0 to kScrubFrames - 1 and back, as a hand scrubs: each move makes the frame
// under the mouse current and the window paints it. One pass is made first,
// untimed, so that the masks of every frame crossed exist. Besides the mean
// of the columns, the median time of a frame.
void ScrubHeader(benchmark::State& state) {
  CAnimationWindow canvas;
  if (!canvas.Ok()) {
    state.SkipWithError("no benchmark document");
    return;
  }
  CTimeLineView& timeline = canvas.Window().TimeLine();
  const std::int32_t frames = std::min(kScrubFrames, canvas.Frames());
  HeaderMouse(timeline, QEvent::MouseButtonPress, Qt::LeftButton, 0);
  canvas.Window().Paint();
  std::int32_t frame = 0;
  std::int32_t step = 1;
  const auto next = [&] {
    if (frame + step < 0 || frame + step >= frames) step = -step;
    frame += step;
    HeaderMouse(timeline, QEvent::MouseMove, Qt::LeftButton, frame);
    canvas.Window().Paint();
  };
  for (std::int32_t f = 1; f < 2 * frames - 1; ++f) next();
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    next();
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  HeaderMouse(timeline, QEvent::MouseButtonRelease, Qt::NoButton, frame);
  if (canvas.Doc().EditFrame() != frame) state.SkipWithError("the scrub did not follow the mouse");
  if (!times.empty()) {
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
  }
  state.counters["paths"] = kShape.layers * kShape.pathsPerKeyFrame;
  state.counters["frames"] = frames;
}

void Row(benchmark::internal::Benchmark* row) { row->Unit(benchmark::kMillisecond)->Apply(process::WholeProcess); }

const bool kRegistered = [] {
  benchmark::RegisterBenchmark("AnimationCanvas/MovePlayheadAndRepaint/seen:1", MovePlayheadAndRepaint, true)
      ->Apply(Row);
  benchmark::RegisterBenchmark("AnimationCanvas/MovePlayheadAndRepaint/seen:0", MovePlayheadAndRepaint, false)
      ->Iterations(kFirstPass)
      ->Apply(Row);
  // A first visit makes the masks of the frame's new drawings side by side, one thread a core.
  benchmark::RegisterBenchmark("AnimationCanvas/MovePlayheadAndRepaint/seen:0/cores:1",
                               process::OneCoreRow(MovePlayheadAndRepaint, false))
      ->Iterations(kFirstPass)
      ->Apply(Row);
  for (const bool seen : {true, false}) {
    const std::string name = std::string("AnimationCanvas/PlaybackFrame/seen:") + (seen ? "1" : "0");
    benchmark::RegisterBenchmark((name + "/cores:all").c_str(), PlaybackFrame, seen)
        ->Iterations(kFirstPass)
        ->Apply(Row);
    benchmark::RegisterBenchmark((name + "/cores:1").c_str(), process::OneCoreRow(PlaybackFrame, seen))
        ->Iterations(kFirstPass)
        ->Apply(Row);
  }
  benchmark::RegisterBenchmark("AnimationCanvas/ScrubHeader/seen:1", ScrubHeader)
      ->Iterations(2 * kScrubFrames)
      ->Apply(Row);
  benchmark::RegisterBenchmark("AnimationMemory/Played", PlayedMemory)->Iterations(1)->Repetitions(1)->Apply(Row);
  return true;
}();

}  // namespace
