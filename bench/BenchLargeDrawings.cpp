// Drawings at the edge of the file format's limits: opening them and their
// first paint, the memory that takes, and a repaint after a drag.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <string>
#include <utility>
#include <vector>

#include "SceneGenerator.h"
#include "canvas/picture/CCanvasPicture.h"
#include "canvas/Marquee.h"
#include "model/CAnimation.h"
#include "model/CAnimationFile.h"
#include "model/CDrawingFormat.h"
#include "model/CSafeFile.h"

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

// The drawing alone, in the format's first version, which the program still
// opens; its figures were measured on such files.
bool SaveVersionOne(const std::string& path, const std::vector<CBezierPath>& paths) {
  std::string text;
  return CDrawingFormat::Format(paths, text).Ok() && CSafeFile::WriteAtomically(path, text).Ok();
}

double PeakResidentMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // the kernel counts in KiB
}

void Paint(CCanvasPicture& picture, QImage& frame, const std::vector<CBezierPath>& paths, std::int32_t current) {
  QPainter painter(&frame);
  picture.Paint(painter, frame.size(), paths, current, marquee::Absent());
}

// Open, as File > Open does, and the first paint of the view, with a fresh
// picture each time. The peak resident memory is the process's: run one
// drawing per process (--benchmark_filter) to read it for that drawing.
// The squeezed drawing takes about a second per run; give it
// --benchmark_repetitions=1 --benchmark_min_time=0.01.
void OpenAndFirstPaint(benchmark::State& state, Drawing drawing) {
  QTemporaryDir folder;
  const std::string file = folder.filePath(QStringLiteral("large.nmlf")).toStdString();
  if (!SaveVersionOne(file, Make(drawing))) {
    state.SkipWithError("the drawing could not be written");
    return;
  }
  QImage frame(QSize(kView.width, kView.height), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // A drawing of one layer opens as the bottom layer's first keyframe,
    // which the canvas then edits.
    CAnimation animation;
    if (!CAnimationFile::Load(file, animation).Ok()) {
      state.SkipWithError("the drawing could not be read");
      return;
    }
    std::vector<CBezierPath> paths = std::move(*animation.EditableDrawingAt(animation.GetLayerCount() - 1, 0));
    CCanvasPicture picture;
    Paint(picture, frame, paths, -1);
    benchmark::DoNotOptimize(frame.constBits());
  }
  state.counters["peak_rss_MB"] = PeakResidentMegabytes();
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
        ->Unit(benchmark::kMillisecond);
  }
  for (const Drawing drawing : {Drawing::Spread, Drawing::Squeezed, Drawing::Small}) {
    benchmark::RegisterBenchmark((std::string("LargeDrawing/RepaintAfterDrag/") + NameOf(drawing)).c_str(),
                                 RepaintAfterDrag, drawing)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
