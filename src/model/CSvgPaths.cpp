/*
 * Writes paths as SVG text, first measuring the box around all their points, then putting out the
 * header sized from it and one element per path that has points. Coordinates are written as the
 * integers they are, with no scaling.
 */
#include "model/CSvgPaths.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

struct Bounds {
  // The edges start inside out, so the first point sets all four, and left stays greater than
  // right only when there was no point.
  std::int64_t left = std::numeric_limits<std::int64_t>::max();
  std::int64_t top = std::numeric_limits<std::int64_t>::max();
  std::int64_t right = std::numeric_limits<std::int64_t>::min();
  std::int64_t bottom = std::numeric_limits<std::int64_t>::min();

  bool Empty() const { return left > right; }
};

Bounds BoundsOf(const std::vector<CBezierPath>& paths) {
  Bounds bounds;
  for (const CBezierPath& path : paths) {
    for (const CPoint point : path.m_points) {
      bounds.left = std::min<std::int64_t>(bounds.left, point.x);
      bounds.top = std::min<std::int64_t>(bounds.top, point.y);
      bounds.right = std::max<std::int64_t>(bounds.right, point.x);
      bounds.bottom = std::max<std::int64_t>(bounds.bottom, point.y);
    }
  }
  return bounds;
}

void AppendPoint(std::string& out, CPoint point) {
  out += std::to_string(point.x);
  out += ' ';
  out += std::to_string(point.y);
}

}  // namespace

std::string CSvgPaths::PathData(const std::vector<CPoint>& points) {
  std::string data;
  if (points.empty()) return data;
  data += "M ";
  AppendPoint(data, points[0]);
  // Only whole segments: the canvas strokes no dangling points either.
  for (std::size_t i = 1; i + 2 < points.size(); i += 3) {
    // The letter C is written once, as SVG lets further triples of points follow it. Six points
    // give one segment from the first four; the last two are left out.
    data += i == 1 ? " C " : " ";
    AppendPoint(data, points[i]);
    data += ' ';
    AppendPoint(data, points[i + 1]);
    data += ' ';
    AppendPoint(data, points[i + 2]);
  }
  return data;
}

std::string CSvgPaths::Format(const std::vector<CBezierPath>& paths) {
  Bounds bounds = BoundsOf(paths);
  // Without points the starting edges would overflow in the sums below; a zero box gives a view
  // box of -2 -2 4 4 instead.
  if (bounds.Empty()) bounds = Bounds{0, 0, 0, 0};
  // Half of 4 is 2, so points from 0 0 to 100 50 give a view box of -2 -2 104 54.
  const std::int64_t margin = kStrokeWidth / 2;
  const std::int64_t x = bounds.left - margin;
  const std::int64_t y = bounds.top - margin;
  const std::int64_t width = bounds.right - bounds.left + 2 * margin;
  const std::int64_t height = bounds.bottom - bounds.top + 2 * margin;

  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" viewBox=\"" + std::to_string(x) + " " + std::to_string(y) + " " +
         std::to_string(width) + " " + std::to_string(height) + "\">\n";
  for (const CBezierPath& path : paths) {
    if (path.m_points.empty()) continue;
    out += "<path d=\"" + PathData(path.m_points) + "\" fill=\"none\" stroke=\"#000000\" stroke-width=\"" +
           std::to_string(kStrokeWidth) + "\" stroke-linecap=\"butt\" stroke-linejoin=\"miter\" stroke-miterlimit=\"" +
           std::to_string(kMiterLimit) + "\"/>\n";
  }
  out += "</svg>\n";
  return out;
}
