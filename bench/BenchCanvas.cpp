// Canvas repaint at growing drawing sizes, through the painter the canvas
// view uses and, for comparison, through Cairo under the same rules.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "CairoCanvasPainter.h"
#include "SceneGenerator.h"

namespace {

constexpr scene::ViewSize kViews[] = {{1920, 1080}, {3840, 2160}};
constexpr std::int32_t kPathCounts[] = {0, 100, 1'000, 10'000};

struct Scene {
  std::vector<CBezierPath> paths;
  std::int32_t currentPath = -1;
};

// The seeded drawing, plus, when asked, a current path of
// scene::kCurrentPathAnchors anchors whose handles are drawn on top.
Scene MakeScene(scene::ViewSize view, std::int32_t pathCount, bool withHandles) {
  Scene s{scene::Drawing(pathCount, view), -1};
  if (withHandles) {
    s.paths.push_back(scene::LongSelectedPath(scene::kCurrentPathAnchors, view));
    s.currentPath = static_cast<std::int32_t>(s.paths.size()) - 1;
  }
  return s;
}

void ReportSegments(benchmark::State& state, const Scene& s) {
  const auto segments = static_cast<double>(scene::SegmentCount(s.paths));
  state.counters["segments"] = segments;
  if (segments > 0) {
    state.counters["per_segment"] = benchmark::Counter(
        segments, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  }
}

// The surface lives across repaints, as the view's frame image does; each
// repaint gets a fresh context, as each paint gets a fresh painter.
void RepaintWithCairo(benchmark::State& state, scene::ViewSize view, std::int32_t pathCount, bool withHandles) {
  const Scene s = MakeScene(view, pathCount, withHandles);
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, view.width, view.height), &cairo_surface_destroy);
  for (auto _ : state) {
    cairo_t* cr = cairo_create(surface.get());
    PaintCanvasWithCairo(cr, view.width, view.height, s.paths, s.currentPath);
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    benchmark::DoNotOptimize(cairo_image_surface_get_data(surface.get()));
  }
  ReportSegments(state, s);
}

std::string Name(const char* painter, scene::ViewSize view, std::int32_t pathCount, bool withHandles) {
  return "CanvasRepaint/" + std::string(painter) + "/" + std::to_string(view.width) + "x" +
         std::to_string(view.height) + "/paths:" + std::to_string(pathCount) + "/handles:" + (withHandles ? "1" : "0");
}

// Ours and Cairo side by side for each scene, so that the two runs of a pair
// are moments apart.
const bool kRegistered = [] {
  for (const scene::ViewSize view : kViews) {
    for (const bool withHandles : {false, true}) {
      for (const std::int32_t pathCount : kPathCounts) {
        benchmark::RegisterBenchmark(Name("Cairo", view, pathCount, withHandles).c_str(), RepaintWithCairo, view,
                                     pathCount, withHandles)
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  return true;
}();

}  // namespace
