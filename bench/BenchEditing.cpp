// Editing on drawings of growing size, through the tools the canvas view
// dispatches to: each operation walks the drawing at most once, so its time
// should grow no faster than the number of points.
#include <benchmark/benchmark.h>

#include <memory>

#include "ProcessMeasures.h"
#include "SceneGenerator.h"
#include "canvas/tools/CPenTool.h"
#include "canvas/tools/CRangeSelectTool.h"
#include "canvas/tools/CSelectTool.h"
#include "canvas/Marquee.h"
#include "model/CNimloStudioDoc.h"
#include "model/CSelectionEdits.h"

namespace {

constexpr scene::ViewSize kView{1920, 1080};
// Far outside the generated drawing, so that no point is in reach; a miss
// tests every point, wherever it is pressed.
constexpr CPoint kEmptySpot{-1000, -1000};
constexpr CRect kEmptyMarquee{-1500, -1500, -1100, -1100};

// A document holding the seeded drawing of range(0) paths.
class Drawing : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State& state) override {
    m_doc = std::make_unique<CNimloStudioDoc>();
    m_doc->m_paths = scene::Drawing(static_cast<std::int32_t>(state.range(0)), kView);
    m_points = scene::PointCount(m_doc->m_paths);
  }
  void TearDown(const benchmark::State&) override { m_doc.reset(); }

 protected:
  // The size the complexity fit uses and, for operations that walk the
  // drawing, the time per point.
  void Report(benchmark::State& state, bool walksDrawing = true) const {
    state.SetComplexityN(m_points);
    state.counters["points"] = static_cast<double>(m_points);
    if (!walksDrawing) return;
    state.counters["per_point"] = benchmark::Counter(static_cast<double>(m_points),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
  }

  CToolContext Context() { return CToolContext{*m_doc, m_marquee}; }

  std::unique_ptr<CNimloStudioDoc> m_doc;
  CRect m_marquee = marquee::Absent();
  std::int64_t m_points = 0;
};

}  // namespace

// The select tool's press on empty canvas: every path is asked, and clears
// its selection, before the press is known to miss.
BENCHMARK_DEFINE_F(Drawing, SelectPressMiss)(benchmark::State& state) {
  CSelectTool tool;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tool.Press(Context(), kEmptySpot));
  }
  Report(state);
}

// The range tool's release over a marquee that holds no anchor: every path
// is asked in turn.
BENCHMARK_DEFINE_F(Drawing, RangeSelectRelease)(benchmark::State& state) {
  CRangeSelectTool tool;
  m_marquee = kEmptyMarquee;
  for (auto _ : state) {
    benchmark::DoNotOptimize(tool.Release(Context()));
  }
  Report(state);
}

// What every tool command runs first, on a drawing with no one-point path.
BENCHMARK_DEFINE_F(Drawing, PruneNothing)(benchmark::State& state) {
  CNimloStudioDoc& doc = *m_doc;
  for (auto _ : state) {
    doc.PruneCollapsedPaths();
    benchmark::DoNotOptimize(doc.m_paths.data());
  }
  Report(state);
}

// A pen click that extends the last path by one segment: it touches that
// path only, so its time should not grow with the drawing at all. The
// segment is taken off again in the same iteration (a constant few
// nanoseconds) so the drawing keeps its size however many iterations run.
BENCHMARK_DEFINE_F(Drawing, PenClick)(benchmark::State& state) {
  CPenTool tool;
  CNimloStudioDoc& doc = *m_doc;
  doc.m_currentPath = doc.PathCount() - 1;
  const CPoint click{kView.width / 2, kView.height / 2};
  for (auto _ : state) {
    benchmark::DoNotOptimize(tool.Press(Context(), click));
    std::vector<CPoint>& points = doc.m_paths[doc.m_currentPath].m_points;
    points.resize(points.size() - 3);
  }
  Report(state, false);
}

// Every editing and history benchmark runs on drawings of 100, 1,000 and
// 10,000 paths, with the growth it is expected to show fitted.
#define NIMLO_EDITING_SIZES(fixture, name, growth) \
  BENCHMARK_REGISTER_F(fixture, name)              \
      ->ArgName("paths")                           \
      ->Arg(100)                                   \
      ->Arg(1'000)                                 \
      ->Arg(10'000)                                \
      ->Unit(benchmark::kMicrosecond)              \
      ->Apply(process::WholeProcess)               \
      ->Complexity(growth)

NIMLO_EDITING_SIZES(Drawing, SelectPressMiss, benchmark::oN);
NIMLO_EDITING_SIZES(Drawing, RangeSelectRelease, benchmark::oN);
NIMLO_EDITING_SIZES(Drawing, PruneNothing, benchmark::oN);
NIMLO_EDITING_SIZES(Drawing, PenClick, benchmark::o1);

namespace {

// The drag the history benchmarks record: the middle path of the drawing,
// its second anchor selected and grabbed, pulled through kDragMoves moves
// and back again on the next iteration so the drawing keeps its shape.
constexpr int kDragMoves = 10;
constexpr std::int32_t kDragReach = 40;

class History : public Drawing {
 protected:
  void Grab() {
    CNimloStudioDoc& doc = *m_doc;
    doc.m_currentPath = doc.PathCount() / 2;
    CBezierPath& path = doc.m_paths[static_cast<std::size_t>(doc.m_currentPath)];
    // A press on the anchor as the select tool makes it, on this path only:
    // the tool's own press asks every path and is measured above.
    const CPoint anchor = path.m_points[3];
    path.SelectPointAt(anchor.x, anchor.y);
    m_anchor = anchor;
  }

  // One gesture as the canvas records it: the edit opened at the press,
  // the current path noted before every move, the step made at the release.
  void RecordDrag(CSelectTool& tool, std::int32_t direction) {
    CNimloStudioDoc& doc = *m_doc;
    doc.BeginEdit();
    doc.NoteChangingCurrentPath();
    for (int move = 1; move <= kDragMoves; ++move) {
      const std::int32_t shift = direction * kDragReach * move / kDragMoves;
      doc.NoteChangingCurrentPath();
      tool.Drag(Context(), CPoint{m_anchor.x + shift, m_anchor.y + shift});
    }
    doc.EndEdit();
    m_anchor = doc.m_paths[static_cast<std::size_t>(doc.m_currentPath)].m_points[3];
  }

  void ReportStep(benchmark::State& state) const {
    Report(state, false);
    const CEditHistory& history = m_doc->History();
    state.counters["step_bytes"] =
        history.StepCount() == 0 ? 0.0 : static_cast<double>(history.ByteSize()) / static_cast<double>(history.StepCount());
  }

  CPoint m_anchor;
};

}  // namespace

// A drag of ten moves recorded as one step of the history: the selection
// is taken before and after, the dragged path's changed points kept.
BENCHMARK_DEFINE_F(History, RecordDrag)(benchmark::State& state) {
  CSelectTool tool;
  Grab();
  std::int32_t direction = 1;
  for (auto _ : state) {
    RecordDrag(tool, direction);
    direction = -direction;
  }
  ReportStep(state);
}

// Undoing then redoing that drag's step.
BENCHMARK_DEFINE_F(History, UndoRedoDrag)(benchmark::State& state) {
  CSelectTool tool;
  Grab();
  RecordDrag(tool, 1);
  CNimloStudioDoc& doc = *m_doc;
  for (auto _ : state) {
    doc.OnEditUndo();
    doc.OnEditRedo();
  }
  ReportStep(state);
}

// Undoing then redoing the cut of the middle path: the paths after it move
// by one place each way.
BENCHMARK_DEFINE_F(History, UndoRedoCutPath)(benchmark::State& state) {
  CNimloStudioDoc& doc = *m_doc;
  doc.m_currentPath = doc.PathCount() / 2;
  CSelectionEdits::Cut(doc);
  for (auto _ : state) {
    doc.OnEditUndo();
    doc.OnEditRedo();
  }
  ReportStep(state);
}

NIMLO_EDITING_SIZES(History, RecordDrag, benchmark::oN);
NIMLO_EDITING_SIZES(History, UndoRedoDrag, benchmark::o1);
NIMLO_EDITING_SIZES(History, UndoRedoCutPath, benchmark::oN);
