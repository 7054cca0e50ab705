// Timeline paint at three client sizes, with the five layers a new timeline
// starts with and with a long, busy animation, through the picture the
// timeline control keeps of its client area: a full repaint after a change
// that is not a scroll, and the repaint after a scroll by one step of either
// bar's arrows.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>

#include "ProcessMeasures.h"
#include "SeededRandom.h"
#include "timeline/CTimeLineCtrl.h"
#include "timeline/CTimeLineImage.h"
#include "timeline/CTimeLineScroll.h"
#include "timeline/CTimeLineView.h"
#include "timeline/TimeLineFrameKind.h"
#include "timeline/TimeLineStyle.h"

namespace {

struct ClientSize {
  int width;
  int height;
};
constexpr ClientSize kSizes[] = {{1000, 150}, {1920, 400}, {3840, 2160}};

constexpr std::int32_t kBusyLayers = 200;
constexpr std::int32_t kBusyFrames = 900;
constexpr std::uint64_t kSeed = 20261215;

// Key frames now and then, spans closed by empty frames now and then, the
// rest continuing; about one flag in three set; the current cell and the
// playhead well inside the first screen.
void FillBusy(CTimeLineCtrl& timeline) {
  SeededRandom random(kSeed);
  for (std::int32_t j = 0; j < kBusyLayers; ++j) {
    CTimeLineLayer layer(QStringLiteral("レイヤー%1").arg(kBusyLayers - j));
    for (std::int32_t f = 0; f < kBusyFrames; ++f) {
      const std::int32_t roll = random.Between(0, 11);
      layer.AddFrame(roll == 0 ? FRAME_HOLLOW_KEY : roll == 1 ? FRAME_SOLID_KEY : roll == 2 ? FRAME_EMPTY : FRAME_CONTINUE);
    }
    layer.SetFlag(random.OneIn(3));
    timeline.AddLayer(layer);
  }
  timeline.m_currentCell = CPoint{37, 5};
  timeline.m_playheadFrame = 37;
}

// What the control does on a paint after anything but a scroll: the kept
// picture repainted whole. The playhead moves between two frames so that each
// paint has something new to show.
void PaintTimeline(benchmark::State& state, CTimeLineCtrl& timeline, ClientSize client) {
  const QSize size(client.width, client.height);
  CTimeLineImage picture;
  const std::int32_t playhead = timeline.m_playheadFrame;
  for (auto _ : state) {
    timeline.m_playheadFrame = timeline.m_playheadFrame == playhead ? playhead + 1 : playhead;
    const QImage& image = picture.Render(timeline, size, timeline.SystemColors(), timeline.font());
    benchmark::DoNotOptimize(image.constBits());
  }
  timeline.m_playheadFrame = playhead;
  state.counters["layers"] = timeline.GetLayerCount();
}

// A click on a scroll bar's arrow, back and forth: the kept picture moves and
// the exposed strip is painted.
void ScrollTimeline(benchmark::State& state, CTimeLineCtrl& timeline, ClientSize client, bool horizontal) {
  const QSize size(client.width, client.height);
  CTimeLineImage picture;
  picture.Render(timeline, size, timeline.SystemColors(), timeline.font());
  std::int32_t& origin = horizontal ? timeline.m_firstFrame : timeline.m_firstLayer;
  const std::int32_t step = horizontal ? CTimeLineScroll::kFrameStep.line : CTimeLineScroll::kLayerStep.line;
  for (auto _ : state) {
    origin = origin == 0 ? step : 0;
    const QImage& image = picture.Render(timeline, size, timeline.SystemColors(), timeline.font());
    benchmark::DoNotOptimize(image.constBits());
  }
  origin = 0;
  state.counters["layers"] = timeline.GetLayerCount();
}

void ScrollBusyTimeline(benchmark::State& state, ClientSize client, bool horizontal) {
  const auto timeline = std::make_unique<CTimeLineCtrl>();
  FillBusy(*timeline);
  ScrollTimeline(state, *timeline, client, horizontal);
}

void PaintStartingTimeline(benchmark::State& state, ClientSize client) {
  // The pane adds the starting layers to its control when it is created.
  const auto pane = std::make_unique<CTimeLineView>(nullptr, 0);
  PaintTimeline(state, pane->m_timeLineCtrl, client);
}

void PaintBusyTimeline(benchmark::State& state, ClientSize client) {
  const auto timeline = std::make_unique<CTimeLineCtrl>();
  FillBusy(*timeline);
  PaintTimeline(state, *timeline, client);
}

std::string Name(const char* scene, ClientSize client, const char* what = "") {
  return "TimelinePaint/" + std::string(scene) + "/" + std::to_string(client.width) + "x" +
         std::to_string(client.height) + what;
}

const bool kRegistered = [] {
  for (const ClientSize client : kSizes) {
    benchmark::RegisterBenchmark(Name("start", client).c_str(), PaintStartingTimeline, client)
        ->Unit(benchmark::kMicrosecond)
        ->Apply(process::WholeProcess);
    benchmark::RegisterBenchmark(Name("200x900", client).c_str(), PaintBusyTimeline, client)
        ->Unit(benchmark::kMicrosecond)
        ->Apply(process::WholeProcess);
    benchmark::RegisterBenchmark(Name("200x900", client, "/scroll-frames").c_str(), ScrollBusyTimeline, client, true)
        ->Unit(benchmark::kMicrosecond)
        ->Apply(process::WholeProcess);
    benchmark::RegisterBenchmark(Name("200x900", client, "/scroll-layers").c_str(), ScrollBusyTimeline, client, false)
        ->Unit(benchmark::kMicrosecond)
        ->Apply(process::WholeProcess);
  }
  return true;
}();

}  // namespace
