// Canvas repaint at growing drawing sizes, through the painter the canvas
// view uses and, for comparison, through Cairo under the same rules.
//
// The rows named after a gesture (DragLongPath, DragShortPath, PenClick,
// OursAfterEdit) do what the view does for it: the same model calls, the
// same repaint area worked out from what changed, the picture painted into
// the view's frame image inside that area, and that area copied on to the
// window's backing store. FirstPaint and the memory rows go further and run
// the program's own window code: File > Open, pen clicks through the view's
// mouse handlers, and the event loop painting a shown window. Every row's
// CPU column counts all threads of the process.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CBenchWindow.h"
#include "CairoCanvasPainter.h"
#include "ProcessMeasures.h"
#include "SceneGenerator.h"
#include "canvas/CNimloStudioView.h"
#include "canvas/picture/CCanvasPicture.h"
#include "canvas/tools/CPenTool.h"
#include "canvas/picture/CanvasPainter.h"
#include "canvas/picture/DrawingBounds.h"
#include "canvas/Marquee.h"
#include "canvas/RepaintArea.h"
#include "model/CChangedCurves.h"
#include "model/CNimloStudioDoc.h"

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

// What the view keeps for painting and what a paint event does with it
// (CNimloStudioView::OnDraw): the frame image, the picture, and the
// window's backing store the frame is copied to.
class Window {
 public:
  explicit Window(QSize size)
      : m_frame(size, QImage::Format_ARGB32_Premultiplied), m_backing(size, QImage::Format_ARGB32_Premultiplied) {}

  // A paint event for `area`, or for the whole window when it is empty.
  void Paint(std::span<const CBezierPath> paths, std::int32_t currentPath, const QRect& area = {}) {
    const QRect part = area.isEmpty() ? m_frame.rect() : area & m_frame.rect();
    {
      QPainter painter(&m_frame);
      m_picture.Paint(painter, m_frame.size(), paths, currentPath, marquee::Absent(), {}, {}, part);
    }
    QPainter window(&m_backing);
    window.drawImage(part.topLeft(), m_frame, part);
    benchmark::DoNotOptimize(m_backing.constBits());
  }
  void Paint(const Scene& s, const QRect& area = {}) { Paint(s.paths, s.currentPath, area); }

  // As the view asks for a paint after a change: the area, a pixel when
  // nothing changed, the whole window when the area is not known.
  void PaintChange(std::span<const CBezierPath> paths, std::int32_t currentPath, const std::optional<QRect>& area) {
    if (!area) {
      Paint(paths, currentPath);
      m_areaPixels = static_cast<double>(m_frame.width()) * m_frame.height();
    } else {
      Paint(paths, currentPath, area->isEmpty() ? QRect(0, 0, 1, 1) : *area);
      m_areaPixels = static_cast<double>(area->width()) * area->height();
    }
  }
  void PaintChange(const Scene& s, const std::optional<QRect>& area) { PaintChange(s.paths, s.currentPath, area); }

  QSize Size() const { return m_frame.size(); }
  // The share of the window the last change asked to paint, for the counters.
  double AreaShare() const { return m_areaPixels / (static_cast<double>(m_frame.width()) * m_frame.height()); }

 private:
  QImage m_frame;
  QImage m_backing;
  CCanvasPicture m_picture;
  double m_areaPixels = 0.0;
};

// A first paint as File > Open gives one, in a window whose canvas
// viewport has the view's size: the drawing, already read from its file
// into the document (untimed, after File > New emptied the window), is
// given to every view (the canvas fits a drawing that does not lie in the
// pane at 100 %, and starts a new picture), and the event loop paints the
// window: the whole picture into the canvas's frame image and that on to
// the window's backing store, with the timeline strip.
void FirstPaint(benchmark::State& state, scene::ViewSize view, std::int32_t pathCount) {
  const Scene s = MakeScene(view, pathCount, false);
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("scene.nmlf"));
  if (!scene::SaveDrawing(file.toStdString(), s.paths)) {
    state.SkipWithError("the scene could not be written");
    return;
  }
  CBenchWindow window(QSize(view.width, view.height));
  if (!window.Ok()) {
    state.SkipWithError("no window of the benchmark's size");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    window.New();
    window.Paint();
    const bool read = window.Read(file);
    state.ResumeTiming();
    window.ShowOpened();
    if (!read || !window.Paint()) {
      state.SkipWithError("the scene could not be opened and painted");
      return;
    }
  }
  ReportSegments(state, s);
  // The scale Open chose, and the paints the canvas had in all, untimed ones included.
  state.counters["scale"] = window.Canvas().View().Scale();
  state.counters["canvas_paints"] = window.CanvasPaints();
}

// A drag of one anchor of the current path, the select tool's way: the
// press selected and grabbed that anchor alone, and each move shifts it to
// and fro by a few pixels; after each move the view works out the scroll
// bars from the drawing's bounds and the area that changed. The long path
// is scene::LongSelectedPath; a short one is a 10-segment path of the
// drawing.
void DragCurrentPath(benchmark::State& state, scene::ViewSize view, std::int32_t pathCount, bool longPath) {
  Scene s = MakeScene(view, pathCount, longPath);
  if (!longPath) s.currentPath = pathCount / 2;
  CBezierPath& path = s.paths[static_cast<std::size_t>(s.currentPath)];
  const auto anchor = static_cast<std::int32_t>(path.m_points.size() / 3 / 2 * 3);
  path.m_selected = {anchor};
  path.SetGrabbed(anchor);
  Window window(QSize(view.width, view.height));
  window.Paint(s);
  repaint_area::Overlay shown = repaint_area::Capture(s.paths, s.currentPath, marquee::Absent());
  std::int32_t shift = 3;
  for (auto _ : state) {
    const CPoint at = path.m_points[static_cast<std::size_t>(anchor)];
    path.DragSelection(at.x + shift, at.y);
    shift = -shift;
    benchmark::DoNotOptimize(drawing_bounds::Of(s.paths));
    repaint_area::Overlay now = repaint_area::Capture(s.paths, s.currentPath, marquee::Absent());
    window.PaintChange(s, repaint_area::Changed(shown, now, {}, window.Size()));
    shown = std::move(now);
  }
  ReportSegments(state, s);
  state.counters["area_share"] = window.AreaShare();
}

// A click of the pen extending the current path, as the view runs it: the
// press opens the document's edit, the tool appends a straight segment
// towards the click, the bounds and the changed area are worked out and
// that area painted; the release closes the edit, which records the step.
// Between clicks, untimed, the step is undone, so every click finds the
// same path.
void PenClick(benchmark::State& state, scene::ViewSize view, std::int32_t pathCount) {
  Scene s = MakeScene(view, pathCount, true);
  CNimloStudioDoc doc;
  doc.m_paths = std::move(s.paths);
  doc.m_currentPath = s.currentPath;
  doc.m_tool = TOOL_PEN;
  Window window(QSize(view.width, view.height));
  window.Paint(doc.m_paths, doc.m_currentPath);
  CRect marquee = marquee::Absent();
  CPenTool pen;
  for (auto _ : state) {
    state.PauseTiming();
    const repaint_area::Overlay shown = repaint_area::Capture(doc.m_paths, doc.m_currentPath, marquee);
    const CPoint last = doc.m_paths[static_cast<std::size_t>(doc.m_currentPath)].LastPoint();
    state.ResumeTiming();

    doc.BeginEdit();
    doc.NoteChangingCurrentPath();
    pen.Press(CToolContext{doc, marquee, std::nullopt}, CPoint{last.x + 7, last.y + 5});
    benchmark::DoNotOptimize(drawing_bounds::Of(doc.m_paths));
    const repaint_area::Overlay now = repaint_area::Capture(doc.m_paths, doc.m_currentPath, marquee);
    window.PaintChange(doc.m_paths, doc.m_currentPath, repaint_area::Changed(shown, now, {}, window.Size()));
    benchmark::DoNotOptimize(drawing_bounds::Of(doc.m_paths));
    doc.EndEdit();

    state.PauseTiming();
    doc.OnEditUndo();
    state.ResumeTiming();
  }
  ReportSegments(state, Scene{doc.m_paths, doc.m_currentPath});
  state.counters["area_share"] = window.AreaShare();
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

// An edit of another path than the current one, as the view paints an
// undo or redo of it: between repaints the first path moves to and fro by a
// pixel; the document says where its curve was and is, and the view paints
// only that, with the current path's handles there. The picture redoes the
// area the moved path's old curve reached, filling there the outlines it
// kept of the unchanged paths that reach it, and adds the new curve.
void RepaintOursAfterOtherEdit(benchmark::State& state, scene::ViewSize view, std::int32_t pathCount,
                               bool withHandles) {
  Scene s = MakeScene(view, pathCount, withHandles);
  Window window(QSize(view.width, view.height));
  window.Paint(s);
  repaint_area::Overlay shown = repaint_area::Capture(s.paths, s.currentPath, marquee::Absent());
  CChangedCurves curves;
  std::int32_t shift = 1;
  for (auto _ : state) {
    curves.Clear();
    std::vector<CPoint>& points = s.paths.front().m_points;
    curves.AddPath(points);
    for (CPoint& p : points) p.x += shift;
    curves.AddPath(points);
    shift = -shift;
    benchmark::DoNotOptimize(drawing_bounds::Of(s.paths));
    repaint_area::Overlay now = repaint_area::Capture(s.paths, s.currentPath, marquee::Absent());
    window.PaintChange(s, repaint_area::ChangedWithCurves(shown, now, curves.Boxes(), {}, window.Size()));
    shown = std::move(now);
  }
  ReportSegments(state, s);
  state.counters["area_share"] = window.AreaShare();
}

// Pen clicks that make new paths over an opened drawing.
constexpr int kPenClicks = 60;
constexpr int kClicksPerPath = 6;

// The process's resident memory after the work of a user in the window:
// the drawing opened through File > Open and painted, the pen chosen, and
// kPenClicks clicks of it through the view's mouse handlers and tools, each
// painted by the event loop, a new path every kClicksPerPath clicks. The
// whole process counts (Qt and the benchmark library included) as it is,
// without handing freed heap back; the peak is the process's so far, so run
// each row in a process of its own (--benchmark_filter) for its own peak.
// Timed once; the time says nothing.
void ResidentMemory(benchmark::State& state, scene::ViewSize view, std::int32_t pathCount) {
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("scene.nmlf"));
  if (!scene::SaveDrawing(file.toStdString(), MakeScene(view, pathCount, false).paths)) {
    state.SkipWithError("the scene could not be written");
    return;
  }
  for (auto _ : state) {
    CBenchWindow window(QSize(view.width, view.height));
    if (!window.Ok() || !window.Open(file) || !window.Paint()) {
      state.SkipWithError("the scene could not be opened and painted");
      return;
    }
    window.Doc().OnToolPen();
    window.Paint();
    for (int click = 0; click < kPenClicks; ++click) {
      if (click > 0 && click % kClicksPerPath == 0) window.Doc().OnToolPen();
      window.Click(QPoint(100 + 25 * click, 200 + 150 * (click % 3)));
    }
    const process::Memory memory = process::ResidentMemory();
    state.counters["rss_MB"] = memory.residentMB;
    state.counters["peak_rss_MB"] = memory.peakMB;
    state.counters["paths_after"] = static_cast<double>(window.Doc().PathCount());
  }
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

std::string ViewName(scene::ViewSize view) { return std::to_string(view.width) + "x" + std::to_string(view.height); }

std::string Name(const char* painter, scene::ViewSize view, std::int32_t pathCount, bool withHandles) {
  return "CanvasRepaint/" + std::string(painter) + "/" + ViewName(view) + "/paths:" + std::to_string(pathCount) +
         "/handles:" + (withHandles ? "1" : "0");
}

template <typename... Args>
void Register(const char* painter, scene::ViewSize view, std::int32_t pathCount, bool withHandles, Args... args) {
  benchmark::RegisterBenchmark(Name(painter, view, pathCount, withHandles).c_str(), args...)
      ->Unit(benchmark::kMillisecond)
      ->Apply(process::WholeProcess);
}

// The scenes the gesture rows run on: the long current path over nothing,
// 1,000 and 10,000 paths; a short path among 1,000 and 10,000; a first
// paint of 1,000 and 10,000 paths (a file keeps no current path, so File >
// Open never shows one with handles).
bool FirstPaintScene(std::int32_t pathCount, bool withHandles) { return !withHandles && pathCount >= 1'000; }
bool LongPathScene(std::int32_t pathCount, bool withHandles) { return withHandles && pathCount != 100; }
bool ShortPathScene(std::int32_t pathCount, bool withHandles) { return !withHandles && pathCount >= 1'000; }

// Ours and Cairo side by side for each scene, so that the runs of a scene
// are moments apart. The short-path drag runs on the scene without the long
// path, so it stands beside that scene's Cairo row; its current path's 33
// handles are all it draws beyond it.
const bool kRegistered = [] {
  for (const scene::ViewSize view : kViews) {
    for (const bool withHandles : {false, true}) {
      for (const std::int32_t pathCount : kPathCounts) {
        Register("Ours", view, pathCount, withHandles, RepaintOurs, view, pathCount, withHandles);
        // A whole repaint with the long current path strokes it in bands.
        if (withHandles) {
          Register("OursOneCore", view, pathCount, withHandles,
                   process::OneCoreRow(RepaintOurs, view, pathCount, withHandles));
        }
        if (pathCount > 0) {
          Register("OursAfterEdit", view, pathCount, withHandles, RepaintOursAfterOtherEdit, view, pathCount,
                   withHandles);
        }
        Register("OursAfresh", view, pathCount, withHandles, RepaintOursAfresh, view, pathCount, withHandles);
        if (FirstPaintScene(pathCount, withHandles)) {
          Register("FirstPaint", view, pathCount, withHandles, FirstPaint, view, pathCount);
          Register("FirstPaintOneCore", view, pathCount, withHandles, process::OneCoreRow(FirstPaint, view, pathCount));
        }
        if (LongPathScene(pathCount, withHandles)) {
          Register("DragLongPath", view, pathCount, withHandles, DragCurrentPath, view, pathCount, true);
          Register("PenClick", view, pathCount, withHandles, PenClick, view, pathCount);
        }
        if (ShortPathScene(pathCount, withHandles)) {
          Register("DragShortPath", view, pathCount, withHandles, DragCurrentPath, view, pathCount, false);
        }
        Register("Cairo", view, pathCount, withHandles, RepaintWithCairo, view, pathCount, withHandles);
      }
    }
    for (const std::int32_t pathCount : {1'000, 10'000}) {
      const std::string name = "CanvasMemory/PenClicks/" + ViewName(view) + "/paths:" + std::to_string(pathCount);
      benchmark::RegisterBenchmark(name.c_str(), ResidentMemory, view, pathCount)
          ->Iterations(1)
          ->Repetitions(1)
          ->Unit(benchmark::kMillisecond)
          ->Apply(process::WholeProcess);
    }
  }
  return true;
}();

}  // namespace
