// Drawings at the edge of the file format's limits: opening them and their
// first paint, the memory that takes, and a repaint after a drag.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <string>
#include <utility>
#include <vector>

#include "CBenchWindow.h"
#include "ProcessMeasures.h"
#include "SceneGenerator.h"
#include "canvas/CNimloStudioView.h"
#include "canvas/picture/CCanvasPicture.h"
#include "canvas/Marquee.h"

namespace {

constexpr scene::ViewSize kView{1920, 1080};

enum class Drawing { Spread, Squeezed, Small };

// The three drawings: 10 paths of 100,000 points over the whole coordinate
// range (a 21 MB file), the same points within 1000 x 700 pixels, and 12
// paths of 10,000 points over the whole range (a 2.5 MB file).
std::vector<CBezierPath> Make(Drawing drawing) {
  switch (drawing) {
    case Drawing::Spread:
      return scene::SpreadDrawing(10, 100'000);
    case Drawing::Squeezed:
      return scene::Squeezed(scene::SpreadDrawing(10, 100'000), {1000, 700});
    case Drawing::Small:
      return scene::SpreadDrawing(12, 10'000);
  }
  return {};
}

const char* NameOf(Drawing drawing) {
  switch (drawing) {
    case Drawing::Spread:
      return "spread";
    case Drawing::Squeezed:
      return "squeezed";
    case Drawing::Small:
      return "small";
  }
  return "";
}

void Paint(CCanvasPicture& picture, QImage& frame, const std::vector<CBezierPath>& paths, std::int32_t current) {
  QPainter painter(&frame);
  picture.Paint(painter, frame.size(), paths, current, marquee::Absent());
}

// File > Open in a window whose canvas is 1920 x 1080 and its first paint,
// from an empty document each time (File > New, untimed): the file read
// into the document, every view's initial update (the canvas fits the
// drawing to the pane) and the event loop's paint into the window's backing
// store. The peak resident memory is the process's: run one drawing per
// process (--benchmark_filter) to read it for that drawing. The squeezed
// drawing takes about a second per run; give it --benchmark_repetitions=1
// --benchmark_min_time=0.01.
void OpenAndFirstPaint(benchmark::State& state, Drawing drawing) {
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("large.nmlf"));
  if (!scene::SaveDrawing(file.toStdString(), Make(drawing))) {
    state.SkipWithError("the drawing could not be written");
    return;
  }
  CBenchWindow window(QSize(kView.width, kView.height));
  if (!window.Ok()) {
    state.SkipWithError("no window of the benchmark's size");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    window.New();
    window.Paint();
    state.ResumeTiming();
    if (!window.Open(file) || !window.Paint()) {
      state.SkipWithError("the drawing could not be opened and painted");
      return;
    }
  }
  const process::Memory memory = process::ResidentMemory();
  state.counters["rss_MB"] = memory.residentMB;
  state.counters["peak_rss_MB"] = memory.peakMB;
  // The scale Open chose.
  state.counters["scale"] = window.Canvas().View().Scale();
}

// The view's repaint while an anchor of the current path, one of the large
// ones, is dragged to and fro; the other paths come from the kept image.
void RepaintAfterDrag(benchmark::State& state, Drawing drawing) {
  std::vector<CBezierPath> paths = Make(drawing);
  const std::int32_t current = 0;
  CBezierPath& dragged = paths[current];
  const std::int32_t anchor = 3 * (static_cast<std::int32_t>(dragged.m_points.size()) / 6);
  dragged.m_selected = {anchor};
  dragged.SetGrabbed(anchor);
  QImage frame(QSize(kView.width, kView.height), QImage::Format_ARGB32_Premultiplied);
  CCanvasPicture picture;
  Paint(picture, frame, paths, current);
  std::int32_t shift = 1;
  for (auto _ : state) {
    const CPoint at = dragged.m_points[static_cast<std::size_t>(anchor)];
    dragged.DragSelection(at.x + shift, at.y);
    shift = -shift;
    Paint(picture, frame, paths, current);
    benchmark::DoNotOptimize(frame.constBits());
  }
  state.counters["restarts"] = static_cast<double>(picture.RestartCount());
}

const bool kRegistered = [] {
  for (const Drawing drawing : {Drawing::Spread, Drawing::Squeezed, Drawing::Small}) {
    benchmark::RegisterBenchmark((std::string("LargeDrawing/OpenAndFirstPaint/") + NameOf(drawing)).c_str(),
                                 OpenAndFirstPaint, drawing)
        ->Unit(benchmark::kMillisecond)
        ->Apply(process::WholeProcess);
    benchmark::RegisterBenchmark((std::string("LargeDrawing/OpenAndFirstPaintOneCore/") + NameOf(drawing)).c_str(),
                                 process::OneCoreRow(OpenAndFirstPaint, drawing))
        ->Unit(benchmark::kMillisecond)
        ->Apply(process::WholeProcess);
  }
  for (const Drawing drawing : {Drawing::Spread, Drawing::Squeezed, Drawing::Small}) {
    benchmark::RegisterBenchmark((std::string("LargeDrawing/RepaintAfterDrag/") + NameOf(drawing)).c_str(),
                                 RepaintAfterDrag, drawing)
        ->Unit(benchmark::kMillisecond)
        ->Apply(process::WholeProcess);
  }
  return true;
}();

}  // namespace
