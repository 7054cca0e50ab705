// Export of 100 frames at 1920 x 1080 as a PNG sequence, as SVG files and as
// an MP4 movie, per frame, from the seeded benchmark animation: 5 layers of
// 100 keyframes of 100 paths each, so every frame paints 500 paths and the
// pictures change every few frames, as an animation's do. The movie's CPU
// time includes the encoder's, a process of its own.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "ProcessMeasures.h"
#include "SceneGenerator.h"
#include "export/CAnimationFrames.h"
#include "export/CExporter.h"
#include "export/FramePainter.h"

namespace {

constexpr scene::ViewSize kView{1920, 1080};
constexpr int kFrames = 100;
const scene::AnimationShape kShape;

CAnimationFrames BenchmarkFrames() { return CAnimationFrames(scene::Animation(kShape, kView), 0); }

ExportRequest Request(const QString& path, ExportFormat format, FrameRange frames) {
  ExportRequest request;
  request.path = path;
  request.format = format;
  request.frames = frames;
  request.pictureSize = QSize(kView.width, kView.height);
  return request;
}

// The CPU time the process and the children it waited for (the movie
// encoder) spent from its making to the report, per frame exported.
class CpuPerFrame {
 public:
  CpuPerFrame() : m_process(process::CpuSeconds()), m_children(process::ChildrenCpuSeconds()) {}

  void Report(benchmark::State& state) const {
    const double frames = static_cast<double>(state.iterations()) * kFrames;
    const double children = process::ChildrenCpuSeconds() - m_children;
    state.counters["children_cpu_ms_per_frame"] = children * 1e3 / frames;
    state.counters["cpu_with_children_ms_per_frame"] = (process::CpuSeconds() - m_process + children) * 1e3 / frames;
  }

 private:
  double m_process;
  double m_children;
};

void PerFrame(benchmark::State& state, const CpuPerFrame& cpu) {
  state.counters["paths"] = kShape.layers * kShape.pathsPerKeyFrame;
  state.counters["per_frame"] = benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
  cpu.Report(state);
}

void BM_ExportPngSequence(benchmark::State& state) {
  const CAnimationFrames frames = BenchmarkFrames();
  const CExporter exporter(frames);
  const CpuPerFrame cpu;
  for (auto _ : state) {
    QTemporaryDir folder;
    const ExportResult result =
        exporter.Run(Request(folder.filePath(QStringLiteral("f.png")), ExportFormat::PngSequence, {0, kFrames - 1}));
    if (!result.Ok()) state.SkipWithError("export failed");
  }
  PerFrame(state, cpu);
}

// The two halves of a PNG frame apart: painting the picture and compressing it.
void BM_PaintFrame(benchmark::State& state) {
  const CAnimationFrames frames = BenchmarkFrames();
  const CpuPerFrame cpu;
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; ++frame) {
      QImage image = frame_painter::Render(frames.Layers(frame), QSize(kView.width, kView.height), 1.0);
      benchmark::DoNotOptimize(image.constBits());
    }
  }
  PerFrame(state, cpu);
}

void BM_CompressPng(benchmark::State& state) {
  const CAnimationFrames frames = BenchmarkFrames();
  const CpuPerFrame cpu;
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; ++frame) {
      state.PauseTiming();
      const QImage image = frame_painter::Render(frames.Layers(frame), QSize(kView.width, kView.height), 1.0);
      state.ResumeTiming();
      QByteArray data;
      QBuffer buffer(&data);
      buffer.open(QIODevice::WriteOnly);
      QImageWriter(&buffer, "png").write(image);
      benchmark::DoNotOptimize(data.constData());
    }
  }
  PerFrame(state, cpu);
}

void BM_ExportSvg(benchmark::State& state) {
  const CAnimationFrames frames = BenchmarkFrames();
  const CExporter exporter(frames);
  const CpuPerFrame cpu;
  for (auto _ : state) {
    QTemporaryDir folder;
    for (int frame = 0; frame < kFrames; ++frame) {
      const QString path = folder.filePath(QStringLiteral("f%1.svg").arg(frame));
      if (!exporter.Run(Request(path, ExportFormat::Svg, {frame, frame})).Ok()) state.SkipWithError("export failed");
    }
  }
  PerFrame(state, cpu);
}

void BM_ExportMp4(benchmark::State& state) {
  const CAnimationFrames frames = BenchmarkFrames();
  const CExporter exporter(frames);
  if (exporter.EncoderProgram().isEmpty()) {
    state.SkipWithError("ffmpeg is not installed");
    return;
  }
  const CpuPerFrame cpu;
  for (auto _ : state) {
    QTemporaryDir folder;
    const ExportResult result =
        exporter.Run(Request(folder.filePath(QStringLiteral("m.mp4")), ExportFormat::Mp4, {0, kFrames - 1}));
    if (!result.Ok()) state.SkipWithError("export failed");
  }
  PerFrame(state, cpu);
}

void Once(benchmark::internal::Benchmark* b) {
  b->Iterations(1)->Unit(benchmark::kMillisecond)->Apply(process::WholeProcess);
}

}  // namespace

BENCHMARK(BM_ExportPngSequence)->Apply(Once);
BENCHMARK(BM_PaintFrame)->Apply(Once);
BENCHMARK(BM_CompressPng)->Apply(Once);
BENCHMARK(BM_ExportSvg)->Apply(Once);
BENCHMARK(BM_ExportMp4)->Apply(Once);
