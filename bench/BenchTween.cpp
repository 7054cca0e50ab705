// Tweened frames of 5 layers of 100 paths each, spread over 1920 x 1080:
// computing a frame never shown before, between matching drawings (every
// path moved) and between unlike ones (other anchor counts, closed paths
// against open ones, fewer paths), and showing again a frame once made,
// which finds every layer's drawing kept.
#include <benchmark/benchmark.h>

#include <vector>

#include "SeededRandom.h"
#include "model/CAnimation.h"

namespace {

constexpr std::int32_t kLayers = 5;
constexpr std::int32_t kPaths = 100;
constexpr std::int32_t kWidth = 1920;
constexpr std::int32_t kHeight = 1080;
// The tween spans the whole layer, so that every iteration meets a new frame.
constexpr std::int32_t kLastFrame = CLayer::kMaxFrames - 1;

CBezierPath RandomPath(SeededRandom& random, std::int32_t anchors, bool closed) {
  std::vector<CPoint> points;
  const CPoint centre{random.Between(0, kWidth), random.Between(0, kHeight)};
  for (std::int32_t i = 0; i < 3 * (anchors - 1) + 1; ++i) {
    points.push_back({centre.x + random.Between(-60, 60), centre.y + random.Between(-60, 60)});
  }
  PathStyle style;
  style.closed = closed;
  style.stroke = Rgba{static_cast<std::uint8_t>(random.Between(0, 255)), 0, 0, 255};
  return CBezierPath::FromPoints(std::move(points), style);
}

CLayer::Drawing Drawing(SeededRandom& random, std::int32_t paths, bool unlike) {
  CLayer::Drawing drawing;
  for (std::int32_t p = 0; p < paths; ++p) {
    const std::int32_t anchors = unlike ? random.Between(2, 12) : 6;
    drawing.push_back(RandomPath(random, anchors, unlike && random.OneIn(2)));
  }
  return drawing;
}

CAnimation Tweened(bool unlike) {
  SeededRandom random(unlike ? 25 : 24);
  CAnimation animation;
  for (std::int32_t l = 0; l < kLayers; ++l) {
    CLayer layer("L" + std::to_string(l));
    layer.SetFrameCount(kLastFrame + 1);
    CLayer::Drawing from = Drawing(random, kPaths, unlike);
    CLayer::Drawing to = unlike ? Drawing(random, kPaths - 20, true) : from;
    if (!unlike) {
      for (CBezierPath& path : to) {
        for (CPoint& point : path.m_points) point += CPoint{200, 100};
      }
    }
    layer.SetKeyFrame(0, std::move(from));
    layer.SetKeyFrame(kLastFrame, std::move(to));
    layer.SetTween(0, Easing{Easing::Kind::EaseInOut});
    animation.AppendLayer(std::move(layer));
  }
  return animation;
}

std::int64_t PointsShown(const CAnimation& animation, std::int32_t frame) {
  std::int64_t points = 0;
  for (std::int32_t l = 0; l < animation.GetLayerCount(); ++l) {
    for (const CBezierPath& path : *animation.DrawingAt(l, frame)) points += std::ssize(path.m_points);
  }
  return points;
}

// Argument 1: unlike drawings, which morph.
void BM_TweenFirstVisit(benchmark::State& state) {
  const CAnimation animation = Tweened(state.range(0) == 1);
  std::int32_t frame = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PointsShown(animation, frame));
    frame = frame % (kLastFrame - 1) + 1;
  }
  state.counters["points"] = static_cast<double>(PointsShown(animation, 1));
}

// A frame change between frames already made: what playback does from its
// second loop on.
void BM_TweenFrameOnceMade(benchmark::State& state) {
  const CAnimation animation = Tweened(state.range(0) == 1);
  constexpr std::int32_t kMade = 24;
  for (std::int32_t f = 1; f <= kMade; ++f) PointsShown(animation, f);
  std::int32_t frame = 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(PointsShown(animation, frame));
    frame = frame % kMade + 1;
  }
}

}  // namespace

BENCHMARK(BM_TweenFirstVisit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TweenFrameOnceMade)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
