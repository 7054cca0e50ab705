// Canvas repaint at growing drawing sizes, through the painter the canvas
// view uses and, for comparison, through Cairo under the same rules.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <QImage>
#include <QPainter>

#include <memory>
#include <string>
#include <vector>

#include "CairoCanvasPainter.h"
#include "SceneGenerator.h"
#include "canvas/CCanvasPicture.h"
#include "canvas/CanvasPainter.h"
#include "canvas/Marquee.h"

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

// What the view's paint does to its frame image.
void RepaintView(CCanvasPicture& picture, QImage& frame, const Scene& s) {
  QPainter painter(&frame);
  picture.Paint(painter, frame.size(), s.paths, s.currentPath, marquee::Absent());
}

// As the view paints: its frame image and its picture live across repaints,
// each repaint opens a painter on the frame. Between repaints the current
// path, when there is one, is dragged (its selected anchors move to and
// fro), as during an edit; the other paths stay, so the picture keeps their
// curves.
void RepaintOurs(benchmark::State& state, scene::ViewSize view, std::int32_t pathCount, bool withHandles) {
  Scene s = MakeScene(view, pathCount, withHandles);
  const QSize size(view.width, view.height);
  QImage frame(size, QImage::Format_ARGB32_Premultiplied);
  CCanvasPicture picture;
  CBezierPath* dragged = withHandles ? &s.paths[static_cast<std::size_t>(s.currentPath)] : nullptr;
  if (dragged != nullptr) dragged->SetGrabbed(dragged->m_selected.front());
  std::int32_t shift = 1;
  // The view has painted this drawing before.
  RepaintView(picture, frame, s);
  for (auto _ : state) {
    if (dragged != nullptr) {
      const CPoint at = dragged->m_points[static_cast<std::size_t>(dragged->m_selected.front())];
      dragged->DragSelection(at.x + shift, at.y);
      shift = -shift;
    }
    RepaintView(picture, frame, s);
    benchmark::DoNotOptimize(frame.constBits());
  }
  ReportSegments(state, s);
  // Should stay at the one of the first paint: every timed repaint reused the kept curves.
  state.counters["restarts"] = static_cast<double>(picture.RestartCount());
}

// As above, but between repaints the first path, which is not current,
// moves to and fro by a pixel, as when another path is edited: the picture
// redoes the area the moved path's old curve reached on every repaint,
// filling there the outlines it kept of the unchanged paths that reach it,
// and adds the moved path's new curve.
void RepaintOursAfterOtherEdit(benchmark::State& state, scene::ViewSize view, std::int32_t pathCount,
                               bool withHandles) {
  Scene s = MakeScene(view, pathCount, withHandles);
  const QSize size(view.width, view.height);
  QImage frame(size, QImage::Format_ARGB32_Premultiplied);
  CCanvasPicture picture;
  RepaintView(picture, frame, s);
  std::int32_t shift = 1;
  for (auto _ : state) {
    for (CPoint& p : s.paths.front().m_points) p.x += shift;
    shift = -shift;
    RepaintView(picture, frame, s);
    benchmark::DoNotOptimize(frame.constBits());
  }
  ReportSegments(state, s);
  // Should stay at the one of the first paint: every timed repaint redid an area only.
  state.counters["restarts"] = static_cast<double>(picture.RestartCount());
}

// Every curve stroked anew, as on the first paint of a drawing, and as every
// paint did before the picture kept anything between paints.
void RepaintOursAfresh(benchmark::State& state, scene::ViewSize view, std::int32_t pathCount, bool withHandles) {
  const Scene s = MakeScene(view, pathCount, withHandles);
  const QSize size(view.width, view.height);
  QImage frame(size, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&frame);
    PaintCanvas(painter, size, s.paths, s.currentPath, marquee::Absent());
    painter.end();
    benchmark::DoNotOptimize(frame.constBits());
  }
  ReportSegments(state, s);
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
        benchmark::RegisterBenchmark(Name("Ours", view, pathCount, withHandles).c_str(), RepaintOurs, view,
                                     pathCount, withHandles)
            ->Unit(benchmark::kMillisecond);
        if (pathCount > 0) {
          benchmark::RegisterBenchmark(Name("OursAfterEdit", view, pathCount, withHandles).c_str(),
                                       RepaintOursAfterOtherEdit, view, pathCount, withHandles)
              ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark(Name("OursAfresh", view, pathCount, withHandles).c_str(), RepaintOursAfresh,
                                     view, pathCount, withHandles)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(Name("Cairo", view, pathCount, withHandles).c_str(), RepaintWithCairo, view,
                                     pathCount, withHandles)
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  return true;
}();

}  // namespace
