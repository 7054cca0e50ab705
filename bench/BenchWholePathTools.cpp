// The pencil's fitting and the transform tool's drags.
//
// CurveFit fits a recorded freehand stroke of 2,000 points, as the pencil's
// release does. The Transform rows run one step of a drag of the transform
// tool on 1,000 picked paths of scene::kSegmentsPerPath segments through the
// view's own mouse handler (every point mapped from where the press found
// it, the repaint area worked out) and the event loop's paint of a shown
// window at 1920 x 1080, to and fro so that every step changes the picture.
#include <benchmark/benchmark.h>

#include <QPoint>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "CBenchWindow.h"
#include "ProcessMeasures.h"
#include "SceneGenerator.h"
#include "canvas/CNimloStudioView.h"
#include "canvas/tools/TransformBox.h"
#include "model/CurveFitting.h"

namespace {

constexpr scene::ViewSize kView{1920, 1080};
constexpr std::int32_t kPickedPaths = 1'000;
constexpr int kStrokePoints = 2'000;
constexpr double kTolerance = 2.0;
constexpr std::uint32_t kLeftButton = 1;

// A quick scribble as a mouse records it: loops drifting across the view,
// whole pixels, a few pixels apart.
std::vector<CPoint> Scribble() {
  std::vector<CPoint> points;
  for (int i = 0; i < kStrokePoints; ++i) {
    const double t = i * 0.02;
    const double radius = 120 + 60 * std::sin(t * 0.7);
    points.push_back(CPoint{static_cast<std::int32_t>(std::lround(300 + t * 30 + radius * std::cos(t * 3))),
                            static_cast<std::int32_t>(std::lround(540 + radius * std::sin(t * 2.3)))});
  }
  return points;
}

void CurveFit(benchmark::State& state) {
  const std::vector<CPoint> stroke = Scribble();
  std::size_t points = 0;
  for (auto _ : state) {
    const std::vector<CPoint> fitted = curve_fitting::Fit(stroke, kTolerance);
    points = fitted.size();
    benchmark::DoNotOptimize(fitted.data());
  }
  state.counters["anchors"] = static_cast<double>((points + 2) / 3);
}

enum class Drag { Move, Scale, Rotate };

// Where on the screen the drag takes hold of the box, and the two places it
// goes to and fro between.
struct DragPlan {
  QPoint press;
  QPoint there;
  QPoint back;
};

QPoint OnScreen(const CViewTransform& view, QPointF drawing) {
  const CViewTransform::Position p = view.ToScreen({drawing.x(), drawing.y()});
  return QPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
}

std::optional<DragPlan> Plan(Drag drag, const CNimloStudioView& canvas, const CNimloStudioDoc& doc) {
  const std::optional<QRectF> box = transform_box::PickedBounds(doc.m_paths);
  if (!box) return std::nullopt;
  const CViewTransform& view = canvas.View();
  const QPoint centre = OnScreen(view, box->center());
  switch (drag) {
    case Drag::Move:
      return DragPlan{centre, centre + QPoint(7, 5), centre - QPoint(7, 5)};
    case Drag::Scale: {
      const QPoint corner = OnScreen(view, transform_box::HandleAt(*box, 4));
      return DragPlan{corner, corner + QPoint(9, 6), corner - QPoint(9, 6)};
    }
    case Drag::Rotate: {
      // Just outside the bottom right corner, in its rotation zone; the drag
      // turns a few degrees either way about the box's centre.
      const QPoint corner = OnScreen(view, transform_box::HandleAt(*box, 4)) + QPoint(12, 12);
      const QPoint arm = corner - centre;
      const auto turned = [&](double degrees) {
        const double a = degrees * std::numbers::pi / 180.0;
        return centre + QPoint(static_cast<int>(std::lround(arm.x() * std::cos(a) - arm.y() * std::sin(a))),
                               static_cast<int>(std::lround(arm.x() * std::sin(a) + arm.y() * std::cos(a))));
      };
      return DragPlan{corner, turned(4.0), turned(-4.0)};
    }
  }
  return std::nullopt;
}

void Transform(benchmark::State& state, Drag drag) {
  CBenchWindow window(QSize(kView.width, kView.height));
  if (!window.Ok()) {
    state.SkipWithError("no window of the benchmark's size");
    return;
  }
  window.New();
  CNimloStudioDoc& doc = window.Doc();
  doc.m_paths = scene::Drawing(kPickedPaths, kView);
  // Every anchor selected, as the tool's marquee over the whole view leaves them.
  for (CBezierPath& path : doc.m_paths) {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(path.m_points.size()); i += 3) path.m_selected.push_back(i);
  }
  doc.UseTool(TOOL_TRANSFORM);
  CNimloStudioView& canvas = window.Canvas();
  window.Paint();
  const std::optional<DragPlan> plan = Plan(drag, canvas, doc);
  if (!plan) {
    state.SkipWithError("nothing was picked");
    return;
  }
  canvas.OnLButtonDown(kLeftButton, CPoint{plan->press.x(), plan->press.y()});
  window.Paint();
  bool there = true;
  for (auto _ : state) {
    const QPoint to = there ? plan->there : plan->back;
    there = !there;
    canvas.OnMouseMove(kLeftButton, CPoint{to.x(), to.y()});
    if (!window.Paint()) {
      state.SkipWithError("the canvas did not paint");
      break;
    }
  }
  canvas.OnLButtonUp(0, CPoint{plan->back.x(), plan->back.y()});
  state.counters["picked"] = static_cast<double>(
      std::count_if(doc.m_paths.begin(), doc.m_paths.end(), [](const CBezierPath& p) { return p.HasSelectedAnchor(); }));
  state.counters["paths"] = static_cast<double>(doc.PathCount());
  state.counters["segments"] = static_cast<double>(scene::SegmentCount(doc.m_paths));
}

const bool kRegistered = [] {
  benchmark::RegisterBenchmark("Pencil/CurveFit/points:2000", CurveFit)
      ->Unit(benchmark::kMillisecond)
      ->Apply(process::WholeProcess);
  const struct {
    const char* name;
    Drag drag;
  } rows[] = {{"Move", Drag::Move}, {"Scale", Drag::Scale}, {"Rotate", Drag::Rotate}};
  for (const auto& row : rows) {
    const std::string name = std::string("TransformDrag/") + row.name + "/1920x1080/paths:1000";
    benchmark::RegisterBenchmark(name.c_str(), Transform, row.drag)
        ->Unit(benchmark::kMillisecond)
        ->Apply(process::WholeProcess);
  }
  return true;
}();

}  // namespace
