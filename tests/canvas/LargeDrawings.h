#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "model/CBezierPath.h"

// Large drawings within the file format's limits, made from a seed: paths
// whose points are spread over the whole coordinate range, the same points
// squeezed into a small area, paths that wander in and out of a view at
// (0, 0) of 1920 x 1080, zigzags just outside its left edge, whose
// strokes and joins reach into it by a pixel or two, and zigzags whose
// corners lie farther out, where only the spikes of their miters reach in.
namespace large_drawings {

inline constexpr std::int32_t kMax = CBezierPath::kMaxCoordinate;

enum class Kind { Spread, Squeezed, Wandering, HuggingTheEdge, SpikesFromOutside };

inline std::vector<CBezierPath> Make(Kind kind, int paths, int segments, std::uint32_t seed = 20261215) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::int32_t> anywhere(-kMax, kMax);
  std::uniform_int_distribution<std::int32_t> step(-3000, 3000);
  std::uniform_int_distribution<std::int32_t> outside(-30, -1);
  std::uniform_int_distribution<std::int32_t> down(0, 1080);
  std::uniform_int_distribution<std::int32_t> fartherOut(-44, -26);
  // Squeezed: every coordinate of the spread drawing mapped into 1000 x 700
  // pixels at (100, 100).
  const auto squeeze = [](std::int32_t v, std::int32_t size) {
    return 100 + static_cast<std::int32_t>((static_cast<std::int64_t>(v) + kMax) * size / (2LL * kMax + 1));
  };
  std::vector<CBezierPath> drawing;
  for (int n = 0; n < paths; ++n) {
    std::vector<CPoint> points;
    CPoint at{960, 540};
    for (int i = 0; i < 3 * segments + 1; ++i) {
      switch (kind) {
        case Kind::Spread:
          at = CPoint{anywhere(random), anywhere(random)};
          break;
        case Kind::Squeezed:
          at = CPoint{anywhere(random), anywhere(random)};
          at = CPoint{squeeze(at.x, 1000), squeeze(at.y, 700)};
          break;
        case Kind::Wandering:
          at = CPoint{at.x + step(random), at.y + step(random)};
          break;
        case Kind::HuggingTheEdge:
          at = CPoint{outside(random), down(random)};
          break;
        case Kind::SpikesFromOutside:
          // Anchors far out, arrived at heading into the view and left
          // heading back out: every corner turns almost all the way round, and
          // its cut-off miter points into the view.
          if (i % 3 == 0) {
            at = CPoint{fartherOut(random), i == 0 ? down(random) : points.back().y + 1};
          } else {
            at = CPoint{-140, i % 3 == 1 ? points.back().y + 1 : down(random)};
          }
          break;
      }
      points.push_back(at);
    }
    drawing.push_back(CBezierPath::FromPoints(std::move(points)));
  }
  return drawing;
}

}  // namespace large_drawings
