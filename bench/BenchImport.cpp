// Import of an SVG file of 10,000 paths (the seeded benchmark drawing as our
// own export writes it): reading and converting the document into paths, as
// ファイル > インポート and 開く do before the drawing changes.
#include <benchmark/benchmark.h>

#include <QByteArray>

#include "ProcessMeasures.h"
#include "SceneGenerator.h"
#include "export/SvgWriter.h"
#include "import/CSvgReader.h"

namespace {

constexpr scene::ViewSize kView{1920, 1080};

void ReadSvg(benchmark::State& state) {
  const QByteArray svg = svg_writer::WritePaths(scene::Drawing(static_cast<std::int32_t>(state.range(0)), kView));
  for (auto _ : state) {
    SvgDrawing drawing;
    if (!CSvgReader::Read(svg, drawing).Ok()) state.SkipWithError("the document was refused");
    benchmark::DoNotOptimize(drawing);
  }
  state.counters["bytes"] = static_cast<double>(svg.size());
}

}  // namespace

BENCHMARK(ReadSvg)->ArgName("paths")->Arg(10'000)->Unit(benchmark::kMillisecond)->Apply(process::WholeProcess);
