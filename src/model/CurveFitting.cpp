#include "model/CurveFitting.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "model/CBezierPath.h"

namespace curve_fitting {

namespace {

struct Vec {
  double x = 0.0;
  double y = 0.0;

  Vec operator+(Vec o) const { return {x + o.x, y + o.y}; }
  Vec operator-(Vec o) const { return {x - o.x, y - o.y}; }
  Vec operator*(double s) const { return {x * s, y * s}; }
  double Dot(Vec o) const { return x * o.x + y * o.y; }
  double Length() const { return std::hypot(x, y); }
};

Vec Of(CPoint p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }

// The unit vector along v, or nothing useful (zero) for a zero vector.
Vec Unit(Vec v) {
  const double length = v.Length();
  return length > 0.0 ? v * (1.0 / length) : Vec{};
}

using Cubic = std::array<Vec, 4>;

Vec At(const Cubic& c, double t) {
  const double s = 1.0 - t;
  return c[0] * (s * s * s) + c[1] * (3.0 * s * s * t) + c[2] * (3.0 * s * t * t) + c[3] * (t * t * t);
}

Vec FirstDerivative(const Cubic& c, double t) {
  const double s = 1.0 - t;
  return (c[1] - c[0]) * (3.0 * s * s) + (c[2] - c[1]) * (6.0 * s * t) + (c[3] - c[2]) * (3.0 * t * t);
}

Vec SecondDerivative(const Cubic& c, double t) {
  return (c[2] - c[1] * 2.0 + c[0]) * (6.0 * (1.0 - t)) + (c[3] - c[2] * 2.0 + c[1]) * (6.0 * t);
}

double DistanceToSegment(Vec p, Vec a, Vec b) {
  const Vec ab = b - a;
  const double lengthSquared = ab.Dot(ab);
  const double t = lengthSquared > 0.0 ? std::clamp((p - a).Dot(ab) / lengthSquared, 0.0, 1.0) : 0.0;
  return (p - (a + ab * t)).Length();
}

// The parameters between two recorded points' at which the curve is held to
// the line joining them.
constexpr std::array kBetween{0.25, 0.5, 0.75};

// Fits one stretch of points between two anchors (corners, the ends of the
// stroke, or the points of earlier splits) and appends its segments.
class StretchFitter {
 public:
  StretchFitter(std::span<const Vec> points, double tolerance, std::vector<CPoint>& out)
      : m_points(points), m_tolerance(tolerance), m_out(out) {}

  void Fit(std::size_t first, std::size_t last, Vec startTangent, Vec endTangent) {
    if (last - first == 1) {
      AppendStraight(first, last);
      return;
    }
    std::vector<double> u = ChordLengths(first, last);
    Cubic curve = Generate(first, last, u, startTangent, endTangent);
    Error error = Measure(first, last, u, curve);
    if (error.distance <= m_tolerance) {
      Append(curve);
      return;
    }
    // Close enough that better parameters may be all it takes.
    if (error.distance <= m_tolerance * kReparameterizeBelow) {
      for (int i = 0; i < kNewtonRounds; ++i) {
        Reparameterize(first, u, curve);
        curve = Generate(first, last, u, startTangent, endTangent);
        error = Measure(first, last, u, curve);
        if (error.distance <= m_tolerance) {
          Append(curve);
          return;
        }
      }
    }
    const std::size_t split = error.index;
    const Vec centre = SplitTangent(split);
    Fit(first, split, startTangent, centre);
    Fit(split, last, centre * -1.0, endTangent);
  }

  // Where the stroke leaves points[first] and where it comes into
  // points[last], each pointing into the stretch: taken towards the first
  // point at least a tolerance away, so that the unit steps of the mouse
  // near an end do not set the curve's direction.
  Vec LeavingTangent(std::size_t first, std::size_t last) const {
    std::size_t i = first + 1;
    while (i < last && (m_points[i] - m_points[first]).Length() < m_tolerance) ++i;
    return Unit(m_points[i] - m_points[first]);
  }
  Vec ArrivingTangent(std::size_t first, std::size_t last) const {
    std::size_t i = last - 1;
    while (i > first && (m_points[i] - m_points[last]).Length() < m_tolerance) --i;
    return Unit(m_points[i] - m_points[last]);
  }

 private:
  static constexpr double kReparameterizeBelow = 4.0;
  static constexpr int kNewtonRounds = 6;

  struct Error {
    double distance = 0.0;
    // An inner point of the stretch, where it would best be split.
    std::size_t index = 0;
  };

  std::vector<double> ChordLengths(std::size_t first, std::size_t last) const {
    std::vector<double> u(last - first + 1, 0.0);
    for (std::size_t i = first + 1; i <= last; ++i) {
      u[i - first] = u[i - first - 1] + (m_points[i] - m_points[i - 1]).Length();
    }
    const double total = u.back();
    for (double& value : u) value /= total;
    return u;
  }

  // The least-squares curve with the given end tangents: only the lengths
  // of its two handles are free.
  Cubic Generate(std::size_t first, std::size_t last, const std::vector<double>& u, Vec t1, Vec t2) const {
    const Vec start = m_points[first];
    const Vec end = m_points[last];
    double c00 = 0.0;
    double c01 = 0.0;
    double c11 = 0.0;
    double x0 = 0.0;
    double x1 = 0.0;
    for (std::size_t i = 0; i < u.size(); ++i) {
      const double t = u[i];
      const double s = 1.0 - t;
      const double b0 = s * s * s;
      const double b1 = 3.0 * s * s * t;
      const double b2 = 3.0 * s * t * t;
      const double b3 = t * t * t;
      const Vec a1 = t1 * b1;
      const Vec a2 = t2 * b2;
      c00 += a1.Dot(a1);
      c01 += a1.Dot(a2);
      c11 += a2.Dot(a2);
      const Vec rest = m_points[first + i] - (start * (b0 + b1) + end * (b2 + b3));
      x0 += a1.Dot(rest);
      x1 += a2.Dot(rest);
    }
    const double determinant = c00 * c11 - c01 * c01;
    double alpha1 = determinant != 0.0 ? (x0 * c11 - x1 * c01) / determinant : 0.0;
    double alpha2 = determinant != 0.0 ? (c00 * x1 - c01 * x0) / determinant : 0.0;
    const double chord = (end - start).Length();
    // A handle that points backwards, vanishes or reaches absurdly far makes
    // a loop or a cusp the points never showed: the plain thirds then.
    const double shortest = 1e-6 * chord;
    const double longest = 4.0 * chord + 8.0 * m_tolerance;
    if (!(alpha1 > shortest && alpha2 > shortest && alpha1 < longest && alpha2 < longest)) {
      alpha1 = chord / 3.0;
      alpha2 = chord / 3.0;
    }
    return Cubic{start, start + t1 * alpha1, end + t2 * alpha2, end};
  }

  Error Measure(std::size_t first, std::size_t last, const std::vector<double>& u, const Cubic& curve) const {
    Error worst{0.0, (first + last) / 2};
    const auto note = [&worst, first, last](double distance, std::size_t index) {
      if (distance <= worst.distance) return;
      worst.distance = distance;
      worst.index = std::clamp(index, first + 1, last - 1);
    };
    for (std::size_t i = 1; i + 1 < u.size(); ++i) {
      note((At(curve, u[i]) - m_points[first + i]).Length(), first + i);
    }
    for (std::size_t i = 0; i + 1 < u.size(); ++i) {
      const Vec a = m_points[first + i];
      const Vec b = m_points[first + i + 1];
      for (const double f : kBetween) {
        const double t = u[i] + (u[i + 1] - u[i]) * f;
        // The point of the pair nearer the stray part is where a split helps.
        note(DistanceToSegment(At(curve, t), a, b), first + i + (f < 0.5 ? 0 : 1));
      }
    }
    return worst;
  }

  // One Newton step for each point's parameter towards its nearest place on
  // the curve; the order of the parameters is kept.
  void Reparameterize(std::size_t first, std::vector<double>& u, const Cubic& curve) const {
    for (std::size_t i = 1; i + 1 < u.size(); ++i) {
      const Vec d = At(curve, u[i]) - m_points[first + i];
      const Vec d1 = FirstDerivative(curve, u[i]);
      const Vec d2 = SecondDerivative(curve, u[i]);
      const double denominator = d1.Dot(d1) + d.Dot(d2);
      if (denominator == 0.0) continue;
      const double next = u[i] - d.Dot(d1) / denominator;
      if (std::isfinite(next)) u[i] = std::clamp(next, u[i - 1], 1.0);
    }
    for (std::size_t i = u.size() - 1; i-- > 1;) u[i] = std::min(u[i], u[i + 1]);
  }

  Vec SplitTangent(std::size_t split) const {
    const Vec across = Unit(m_points[split - 1] - m_points[split + 1]);
    if (across.x != 0.0 || across.y != 0.0) return across;
    return Unit(m_points[split - 1] - m_points[split]);
  }

  void AppendStraight(std::size_t first, std::size_t last) {
    const Vec start = m_points[first];
    const Vec end = m_points[last];
    const Vec third = (end - start) * (1.0 / 3.0);
    Append(Cubic{start, start + third, end - third, end});
  }

  void Append(const Cubic& curve) {
    m_out.push_back(Rounded(curve[1]));
    m_out.push_back(Rounded(curve[2]));
    m_out.push_back(Rounded(curve[3]));
  }

  static CPoint Rounded(Vec v) {
    const auto round = [](double value) {
      const double limit = CBezierPath::kMaxCoordinate;
      return static_cast<std::int32_t>(std::clamp(std::floor(value + 0.5), -limit, limit));
    };
    return CPoint{round(v.x), round(v.y)};
  }

  std::span<const Vec> m_points;
  double m_tolerance;
  std::vector<CPoint>& m_out;
};

// The turn at points[i] between where the stroke came from and where it
// goes, each taken from the first point at least `reach` away; zero near the
// ends, where one of them is missing.
double TurnAt(std::span<const Vec> points, std::size_t i, double reach) {
  std::size_t before = i;
  while (before > 0 && (points[i] - points[before]).Length() < reach) --before;
  std::size_t after = i;
  while (after + 1 < points.size() && (points[after] - points[i]).Length() < reach) ++after;
  const Vec in = points[i] - points[before];
  const Vec out = points[after] - points[i];
  if (in.Length() < reach || out.Length() < reach) return 0.0;
  const double cross = in.x * out.y - in.y * out.x;
  return std::fabs(std::atan2(cross, in.Dot(out))) * 180.0 / std::numbers::pi;
}

// The tip of a run of neighbouring points that all turn sharply: the one
// farthest from the middle of the run's ends, which for a V, a right angle
// or a hairpin is where the stroke turned.
std::size_t TipOf(std::span<const Vec> points, std::size_t first, std::size_t last) {
  const Vec middle = (points[first] + points[last]) * 0.5;
  std::size_t tip = first;
  for (std::size_t i = first; i <= last; ++i) {
    if ((points[i] - middle).Length() > (points[tip] - middle).Length()) tip = i;
  }
  return tip;
}

// The indices of the corners, ascending, the two ends included.
std::vector<std::size_t> Corners(std::span<const Vec> points, double tolerance) {
  const double reach = tolerance * kCornerReach;
  std::vector<std::size_t> corners{0};
  std::size_t runStart = 0;
  bool inRun = false;
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const bool sharp = TurnAt(points, i, reach) > kCornerTurnDegrees;
    if (sharp && !inRun) runStart = i;
    if (!sharp && inRun) corners.push_back(TipOf(points, runStart, i - 1));
    inRun = sharp;
  }
  if (inRun) corners.push_back(TipOf(points, runStart, points.size() - 2));
  corners.push_back(points.size() - 1);
  return corners;
}

}  // namespace

std::vector<CPoint> Fit(std::span<const CPoint> recorded, double tolerance) {
  std::vector<CPoint> distinct;
  for (const CPoint p : recorded) {
    if (distinct.empty() || distinct.back() != p) distinct.push_back(p);
  }
  if (distinct.size() < 2) return distinct;

  std::vector<Vec> points;
  points.reserve(distinct.size());
  for (const CPoint p : distinct) points.push_back(Of(p));
  // A tolerance of nothing would split down to every single point.
  const double usable = std::max(tolerance, 1e-3);

  std::vector<CPoint> out{distinct.front()};
  StretchFitter fitter(points, usable, out);
  const std::vector<std::size_t> corners = Corners(points, usable);
  for (std::size_t c = 0; c + 1 < corners.size(); ++c) {
    const std::size_t first = corners[c];
    const std::size_t last = corners[c + 1];
    fitter.Fit(first, last, fitter.LeavingTangent(first, last), fitter.ArrivingTangent(first, last));
  }
  return out;
}

}  // namespace curve_fitting
