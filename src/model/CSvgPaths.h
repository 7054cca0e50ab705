#pragma once

#include <string>
#include <vector>

#include "model/CBezierPath.h"

// Paths as an SVG document that other drawing programs can take in: one
// <path> per path, stroked in black with the canvas's pen (width 4, flat
// ends, mitred joins), not filled. The view box holds every point and the
// half pen width around it.
class CSvgPaths {
 public:
  static constexpr int kStrokeWidth = 4;
  static constexpr int kMiterLimit = 10;

  static std::string Format(const std::vector<CBezierPath>& paths);
  // A path's "d" attribute: "M x y C c1 c2 end c1 c2 end ...", whole
  // segments only.
  static std::string PathData(const std::vector<CPoint>& points);
};
