#include "export/DrawingExtent.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

#include "canvas/CanvasStyle.h"

QSize DrawingExtent(const CFrameSource& frames, QSize minimum) {
  std::int64_t right = minimum.width();
  std::int64_t bottom = minimum.height();
  // Frames that continue a drawing hand out the very same paths again; each
  // is measured once, so a long run of frames costs no more than its drawing.
  std::set<std::pair<const CBezierPath*, std::size_t>> measured;
  const int frameCount = frames.FrameCount();
  for (int frame = 0; frame < frameCount; ++frame) {
    for (const CFrameLayer& layer : frames.Layers(frame)) {
      if (layer.paths.empty() || !measured.emplace(layer.paths.data(), layer.paths.size()).second) continue;
      for (const CBezierPath& path : layer.paths) {
        for (const CPoint& p : path.m_points) {
          right = std::max<std::int64_t>(right, std::int64_t{p.x} + canvas_style::kCurveWidth);
          bottom = std::max<std::int64_t>(bottom, std::int64_t{p.y} + canvas_style::kCurveWidth);
        }
      }
    }
  }
  // Far points are clamped here and then refused by the exporter's size limit.
  constexpr std::int64_t kLimit = 1 << 30;
  return {static_cast<int>(std::min(right, kLimit)), static_cast<int>(std::min(bottom, kLimit))};
}
