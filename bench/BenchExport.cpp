// Export of 100 frames at 1920 x 1080 as a PNG sequence, as SVG files and as
// an MP4 movie, per frame. A drawing has one frame so far, so every frame is
// the same seeded drawing: painting and encoding cost the same per frame
// whether the frames differ or not, except that the movie encoder compresses
// identical frames better than it would an animation.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "SceneGenerator.h"
#include "export/CExporter.h"
#include "export/FramePainter.h"

namespace {

constexpr scene::ViewSize kView{1920, 1080};
constexpr int kFrames = 100;
constexpr std::int32_t kPathCounts[] = {100, 1'000};

// The one drawing, shown in every frame.
class CRepeatedFrames : public CFrameSource {
 public:
  explicit CRepeatedFrames(std::int32_t pathCount) : m_paths(scene::Drawing(pathCount, kView)) {}
  int FrameCount() const override { return kFrames; }
  int FrameRate() const override { return 24; }
  int ShownFrame() const override { return 0; }
  std::vector<CFrameLayer> Layers(int) const override { return {CFrameLayer{{}, m_paths}}; }

 private:
  std::vector<CBezierPath> m_paths;
};

ExportRequest Request(const QString& path, ExportFormat format, FrameRange frames) {
  ExportRequest request;
  request.path = path;
  request.format = format;
  request.frames = frames;
  request.pictureSize = QSize(kView.width, kView.height);
  return request;
}

void PerFrame(benchmark::State& state, std::int32_t pathCount) {
  state.counters["paths"] = pathCount;
  state.counters["per_frame"] = benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
}

void BM_ExportPngSequence(benchmark::State& state) {
  const auto pathCount = static_cast<std::int32_t>(state.range(0));
  const CRepeatedFrames frames(pathCount);
  const CExporter exporter(frames);
  for (auto _ : state) {
    QTemporaryDir folder;
    const ExportResult result =
        exporter.Run(Request(folder.filePath(QStringLiteral("f.png")), ExportFormat::PngSequence, {0, kFrames - 1}));
    if (!result.Ok()) state.SkipWithError("export failed");
  }
  PerFrame(state, pathCount);
}

// The two halves of a PNG frame apart: painting the picture and compressing it.
void BM_PaintFrame(benchmark::State& state) {
  const auto pathCount = static_cast<std::int32_t>(state.range(0));
  const CRepeatedFrames frames(pathCount);
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; ++frame) {
      QImage image = frame_painter::Render(frames.Layers(frame), QSize(kView.width, kView.height), 1.0);
      benchmark::DoNotOptimize(image.constBits());
    }
  }
  PerFrame(state, pathCount);
}

void BM_CompressPng(benchmark::State& state) {
  const auto pathCount = static_cast<std::int32_t>(state.range(0));
  const CRepeatedFrames frames(pathCount);
  const QImage image = frame_painter::Render(frames.Layers(0), QSize(kView.width, kView.height), 1.0);
  for (auto _ : state) {
    for (int frame = 0; frame < kFrames; ++frame) {
      QByteArray data;
      QBuffer buffer(&data);
      buffer.open(QIODevice::WriteOnly);
      QImageWriter(&buffer, "png").write(image);
      benchmark::DoNotOptimize(data.constData());
    }
  }
  PerFrame(state, pathCount);
}

void BM_ExportSvg(benchmark::State& state) {
  const auto pathCount = static_cast<std::int32_t>(state.range(0));
  const CRepeatedFrames frames(pathCount);
  const CExporter exporter(frames);
  for (auto _ : state) {
    QTemporaryDir folder;
    for (int frame = 0; frame < kFrames; ++frame) {
      const QString path = folder.filePath(QStringLiteral("f%1.svg").arg(frame));
      if (!exporter.Run(Request(path, ExportFormat::Svg, {frame, frame})).Ok()) state.SkipWithError("export failed");
    }
  }
  PerFrame(state, pathCount);
}

void BM_ExportMp4(benchmark::State& state) {
  const auto pathCount = static_cast<std::int32_t>(state.range(0));
  const CRepeatedFrames frames(pathCount);
  const CExporter exporter(frames);
  if (exporter.EncoderProgram().isEmpty()) {
    state.SkipWithError("ffmpeg is not installed");
    return;
  }
  for (auto _ : state) {
    QTemporaryDir folder;
    const ExportResult result =
        exporter.Run(Request(folder.filePath(QStringLiteral("m.mp4")), ExportFormat::Mp4, {0, kFrames - 1}));
    if (!result.Ok()) state.SkipWithError("export failed");
  }
  PerFrame(state, pathCount);
}

void PathCounts(benchmark::internal::Benchmark* b) {
  for (std::int32_t count : kPathCounts) b->Arg(count);
  b->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace

BENCHMARK(BM_ExportPngSequence)->Apply(PathCounts);
BENCHMARK(BM_PaintFrame)->Apply(PathCounts);
BENCHMARK(BM_CompressPng)->Apply(PathCounts);
BENCHMARK(BM_ExportSvg)->Apply(PathCounts);
BENCHMARK(BM_ExportMp4)->Apply(PathCounts);
