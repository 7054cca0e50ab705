// Timeline paint at three client sizes, with the five layers a new timeline
// starts with and with a long, busy animation, through the painter the
// timeline control paints its client area with.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>

#include "SeededRandom.h"
#include "timeline/CTimeLineCtrl.h"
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

// What the control does on every paint: a white image of the client size,
// the timeline drawn on it in the control's font.
void PaintTimeline(benchmark::State& state, const CTimeLineCtrl& timeline, ClientSize client) {
  const QSize size(client.width, client.height);
  for (auto _ : state) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromRgb(timeline_style::kBackground));
    QPainter painter(&image);
    painter.setFont(timeline.font());
    timeline.DrawTimeLine(painter, size);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["layers"] = timeline.GetLayerCount();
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

std::string Name(const char* scene, ClientSize client) {
  return "TimelinePaint/" + std::string(scene) + "/" + std::to_string(client.width) + "x" +
         std::to_string(client.height);
}

const bool kRegistered = [] {
  for (const ClientSize client : kSizes) {
    benchmark::RegisterBenchmark(Name("start", client).c_str(), PaintStartingTimeline, client)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(Name("200x900", client).c_str(), PaintBusyTimeline, client)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
