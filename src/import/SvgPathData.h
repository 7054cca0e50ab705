#pragma once

#include <QPointF>
#include <QStringView>

#include <cstdint>
#include <vector>

// SVG path data ("d") as chains of cubic segments: every command, absolute
// and relative, with implicit repeats. Lines become segments whose control
// points lie on their ends, quadratic curves the cubic that draws them
// exactly, arcs cubic segments within svg_arc's tolerance.
namespace svg_path_data {

// One subpath: 3n + 1 points, and whether it ended with a closepath.
struct Subpath {
  std::vector<QPointF> points;
  bool closed = false;
};

enum class Outcome { Ok, Malformed, TooManyPoints };

struct Result {
  Outcome outcome = Outcome::Ok;
  // For TooManyPoints: the count the subpath or the whole reached.
  std::int64_t value = 0;
};

// What one element's data may hold: points in one subpath, and in all
// together (the caller's budget, lowered by what is read).
struct Budget {
  std::int64_t pointsPerSubpath = 0;
  std::int64_t points = 0;
};

// Reads the data in user units. `scale` is the most the element's transform
// enlarges a length (for the arcs). Subpaths of a single point are dropped,
// as they draw nothing. On failure subpaths holds nothing.
Result Parse(QStringView data, double scale, Budget& budget, std::vector<Subpath>& subpaths);

}  // namespace svg_path_data
