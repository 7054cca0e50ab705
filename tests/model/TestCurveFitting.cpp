#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <numbers>
#include <vector>

#include "model/CurveFitting.h"

using Points = std::vector<CPoint>;
Q_DECLARE_METATYPE(Points)

namespace {

struct Spot {
  double x = 0.0;
  double y = 0.0;
};

Spot Of(CPoint p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

double DistanceToSegment(Spot p, Spot a, Spot b) {
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double lengthSquared = dx * dx + dy * dy;
  double t = lengthSquared > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + dx * t), p.y - (a.y + dy * t));
}

// The segments of a polyline filed by the square cells of side `reach` their
// boxes cover, so that a question of whether a point lies within reach of the
// line looks at a few segments instead of all.
class SegmentGrid {
 public:
  SegmentGrid(const std::vector<Spot>& line, double reach) : m_line(line), m_reach(reach) {
    for (std::size_t i = 0; i + 1 < line.size() || i == 0; ++i) {
      const Spot a = line[i];
      const Spot b = line[std::min(i + 1, line.size() - 1)];
      for (long x = Cell(std::min(a.x, b.x)); x <= Cell(std::max(a.x, b.x)); ++x) {
        for (long y = Cell(std::min(a.y, b.y)); y <= Cell(std::max(a.y, b.y)); ++y) m_cells[{x, y}].push_back(i);
      }
      if (line.size() == 1) break;
    }
  }

  // The distance to the line, exact when within reach; infinite beyond.
  double Distance(Spot p) const {
    double best = INFINITY;
    for (long x = Cell(p.x) - 1; x <= Cell(p.x) + 1; ++x) {
      for (long y = Cell(p.y) - 1; y <= Cell(p.y) + 1; ++y) {
        const auto it = m_cells.find({x, y});
        if (it == m_cells.end()) continue;
        for (const std::size_t i : it->second) {
          const Spot b = m_line[std::min(i + 1, m_line.size() - 1)];
          best = std::min(best, DistanceToSegment(p, m_line[i], b));
        }
      }
    }
    return best;
  }

 private:
  long Cell(double v) const { return static_cast<long>(std::floor(v / m_reach)); }

  const std::vector<Spot>& m_line;
  double m_reach;
  std::map<std::pair<long, long>, std::vector<std::size_t>> m_cells;
};

// The fitted curve as a fine polyline: so fine that it lies within a
// thousandth of a unit of the curve for the strokes below.
constexpr int kSamplesPerSegment = 400;
constexpr double kSamplingError = 1e-3;

std::vector<Spot> Sampled(const Points& fitted) {
  std::vector<Spot> line{Of(fitted.front())};
  for (std::size_t i = 0; i + 3 < fitted.size(); i += 3) {
    const Spot p0 = Of(fitted[i]);
    const Spot p1 = Of(fitted[i + 1]);
    const Spot p2 = Of(fitted[i + 2]);
    const Spot p3 = Of(fitted[i + 3]);
    for (int k = 1; k <= kSamplesPerSegment; ++k) {
      const double t = static_cast<double>(k) / kSamplesPerSegment;
      const double s = 1.0 - t;
      const double b0 = s * s * s;
      const double b1 = 3 * s * s * t;
      const double b2 = 3 * s * t * t;
      const double b3 = t * t * t;
      line.push_back({b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y});
    }
  }
  return line;
}

// How far the curve strays from the stroke, as far as `reach`: the farthest
// recorded point from the curve, or the farthest point of the curve from the
// stroke's polyline; infinite when one lies beyond reach.
double Stray(const Points& recorded, const Points& fitted, double reach) {
  const std::vector<Spot> curve = Sampled(fitted);
  std::vector<Spot> stroke;
  for (const CPoint p : recorded) stroke.push_back(Of(p));
  const SegmentGrid curveGrid(curve, reach);
  const SegmentGrid strokeGrid(stroke, reach);
  double worst = 0.0;
  for (const Spot& p : stroke) worst = std::max(worst, curveGrid.Distance(p));
  for (const Spot& p : curve) worst = std::max(worst, strokeGrid.Distance(p));
  return worst;
}

CPoint Rounded(double x, double y) {
  return CPoint{static_cast<std::int32_t>(std::lround(x)), static_cast<std::int32_t>(std::lround(y))};
}

// A mouse dragged round a circle, one event every `step` units of arc.
Points Circle(double cx, double cy, double radius, double step) {
  Points points;
  const int count = static_cast<int>(2 * std::numbers::pi * radius / step);
  for (int i = 0; i <= count; ++i) {
    const double a = 2 * std::numbers::pi * i / count;
    points.push_back(Rounded(cx + radius * std::cos(a), cy + radius * std::sin(a)));
  }
  return points;
}

// Straight runs between the corners, one event every `step` units.
Points Polyline(const Points& corners, int step) {
  Points points{corners.front()};
  for (std::size_t c = 0; c + 1 < corners.size(); ++c) {
    const CPoint a = corners[c];
    const CPoint b = corners[c + 1];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    const int count = std::max(1, static_cast<int>(length / step));
    for (int i = 1; i <= count; ++i) {
      const double t = static_cast<double>(i) / count;
      points.push_back(Rounded(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t));
    }
  }
  return points;
}

// A scribble: twenty loops of changing size drifting right, recorded in
// whole units as a mouse at 100 % records it.
Points Scribble(int count) {
  Points points;
  for (int i = 0; i < count; ++i) {
    const double t = i * 0.02;
    const double radius = 60 + 30 * std::sin(t * 0.7);
    points.push_back(Rounded(200 + t * 40 + radius * std::cos(t * 3), 300 + radius * std::sin(t * 2.3)));
  }
  return points;
}

std::size_t AnchorCount(const Points& fitted) { return (fitted.size() + 2) / 3; }

bool IsAnchor(const Points& fitted, CPoint p) {
  for (std::size_t i = 0; i < fitted.size(); i += 3) {
    if (fitted[i] == p) return true;
  }
  return false;
}

// The directions in which the curve comes into and leaves the anchor, in degrees apart.
double TangentBreakAt(const Points& fitted, CPoint anchor) {
  for (std::size_t i = 3; i + 3 < fitted.size(); i += 3) {
    if (fitted[i] != anchor) continue;
    const Spot in{static_cast<double>(fitted[i].x - fitted[i - 1].x), static_cast<double>(fitted[i].y - fitted[i - 1].y)};
    const Spot out{static_cast<double>(fitted[i + 1].x - fitted[i].x),
                   static_cast<double>(fitted[i + 1].y - fitted[i].y)};
    return std::fabs(std::atan2(in.x * out.y - in.y * out.x, in.x * out.x + in.y * out.y)) * 180 / std::numbers::pi;
  }
  return -1.0;
}

}  // namespace

class TestCurveFitting : public QObject {
  Q_OBJECT

 private slots:
  // Whatever the stroke and the tolerance, the curve keeps within the
  // tolerance and the rounding's slack of it, ends where it ended and takes
  // far fewer anchors than the mouse gave points.
  void staysWithinTheBound_data() {
    QTest::addColumn<Points>("recorded");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<int>("mostAnchors");
    QTest::newRow("circle, 2 units") << Circle(300, 300, 150, 2) << 2.0 << 12;
    QTest::newRow("small circle, 2 units") << Circle(50, 50, 12, 1) << 2.0 << 8;
    QTest::newRow("circle, one unit") << Circle(100, 100, 40, 1) << 1.0 << 16;
    QTest::newRow("circle zoomed out, 8 units") << Circle(1000, 1000, 600, 6) << 8.0 << 12;
    QTest::newRow("zigzag") << Polyline({{0, 0}, {40, 80}, {80, 0}, {120, 80}, {160, 0}, {200, 80}}, 3) << 2.0 << 12;
    QTest::newRow("square corners") << Polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}, 4) << 2.0 << 10;
    QTest::newRow("long straight line") << Polyline({{-500, 20}, {1500, 35}}, 1) << 2.0 << 2;
    QTest::newRow("scribble of 2000 points") << Scribble(2000) << 2.0 << 90;
    QTest::newRow("scribble, tight tolerance") << Scribble(600) << 0.8 << 80;
    QTest::newRow("sparse far points") << Points{{0, 0}, {300, 40}, {10, 200}, {500, 500}} << 2.0 << 4;
    QTest::newRow("back and forth on one line") << Polyline({{0, 0}, {100, 0}, {20, 0}, {90, 0}}, 2) << 2.0 << 6;
  }

  void staysWithinTheBound() {
    QFETCH(Points, recorded);
    QFETCH(double, tolerance);
    QFETCH(int, mostAnchors);
    const Points fitted = curve_fitting::Fit(recorded, tolerance);
    QCOMPARE(fitted.size() % 3, 1U);
    QCOMPARE(fitted.front(), recorded.front());
    QCOMPARE(fitted.back(), recorded.back());
    const double bound = tolerance + curve_fitting::kRoundingSlack + kSamplingError;
    const double stray = Stray(recorded, fitted, bound);
    QVERIFY2(stray <= bound,
             qPrintable(QStringLiteral("strays %1").arg(stray)));
    QVERIFY2(AnchorCount(fitted) <= static_cast<std::size_t>(mostAnchors),
             qPrintable(QStringLiteral("%1 anchors").arg(AnchorCount(fitted))));
  }

  // A sharp turn becomes an anchor whose tangents differ, so the corner
  // stays a corner instead of being rounded off.
  void cornersBecomeBrokenAnchors_data() {
    QTest::addColumn<Points>("corners");
    QTest::newRow("zigzag") << Points{{0, 0}, {40, 80}, {80, 0}, {120, 80}, {160, 0}};
    QTest::newRow("right angle") << Points{{0, 0}, {120, 0}, {120, 120}};
    QTest::newRow("hairpin") << Points{{0, 0}, {150, 0}, {0, 20}};
  }

  void cornersBecomeBrokenAnchors() {
    QFETCH(Points, corners);
    const Points fitted = curve_fitting::Fit(Polyline(corners, 3), 2.0);
    for (std::size_t c = 1; c + 1 < corners.size(); ++c) {
      QVERIFY2(IsAnchor(fitted, corners[c]), qPrintable(QStringLiteral("corner %1 is no anchor").arg(c)));
      QVERIFY(TangentBreakAt(fitted, corners[c]) > curve_fitting::kCornerTurnDegrees);
    }
  }

  // A smooth stroke has no corner: where it is split, the tangents go on.
  void smoothStrokesKeepTheirTangents() {
    const Points fitted = curve_fitting::Fit(Circle(300, 300, 150, 2), 1.0);
    QVERIFY(AnchorCount(fitted) > 2);
    for (std::size_t i = 3; i + 3 < fitted.size(); i += 3) QVERIFY(TangentBreakAt(fitted, fitted[i]) < 10.0);
  }

  void degenerateStrokes_data() {
    QTest::addColumn<Points>("recorded");
    QTest::addColumn<Points>("fitted");
    QTest::newRow("nothing") << Points{} << Points{};
    QTest::newRow("one point") << Points{{7, 9}} << Points{{7, 9}};
    QTest::newRow("one point many times") << Points{{7, 9}, {7, 9}, {7, 9}} << Points{{7, 9}};
    QTest::newRow("two points: the thirds") << Points{{0, 0}, {30, 60}} << Points{{0, 0}, {10, 20}, {20, 40}, {30, 60}};
    QTest::newRow("two points, each repeated")
        << Points{{0, 0}, {0, 0}, {30, 60}, {30, 60}} << Points{{0, 0}, {10, 20}, {20, 40}, {30, 60}};
    QTest::newRow("thirds rounded to whole units") << Points{{0, 0}, {10, 0}} << Points{{0, 0}, {3, 0}, {7, 0}, {10, 0}};
  }

  void degenerateStrokes() {
    QFETCH(Points, recorded);
    QFETCH(Points, fitted);
    QCOMPARE(curve_fitting::Fit(recorded, 2.0), fitted);
  }

  // The mouse often reports the same place twice; the repeats change nothing.
  void repeatsCountOnce() {
    const Points stroke = Scribble(400);
    Points doubled;
    for (const CPoint p : stroke) doubled.insert(doubled.end(), {p, p});
    QCOMPARE(curve_fitting::Fit(doubled, 2.0), curve_fitting::Fit(stroke, 2.0));
  }
};

QTEST_APPLESS_MAIN(TestCurveFitting)
#include "TestCurveFitting.moc"
