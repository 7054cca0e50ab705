#include "model/Tweening.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <queue>
#include <utility>

namespace tweening {
namespace {

struct Vec {
  double x = 0.0;
  double y = 0.0;
};

Vec Mid(Vec a, Vec b) { return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0}; }
Vec Lerp(Vec a, Vec b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
double Distance(Vec a, Vec b) { return std::hypot(b.x - a.x, b.y - a.y); }

// A path's points as 3n + 1 exact coordinates: anchors at multiples of 3.
using Chain = std::vector<Vec>;

std::size_t SegmentCount(const Chain& chain) { return chain.empty() ? 0 : (chain.size() - 1) / 3; }

Chain ChainOf(const CBezierPath& path) {
  Chain chain;
  chain.reserve(path.m_points.size());
  for (const CPoint p : path.m_points) chain.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
  return chain;
}

// A closed path's stroke returns to its start in a straight line; making that
// line a segment of its own lets the start move round the loop.
Chain WithClosingSegment(Chain chain) {
  if (chain.size() < 4) return chain;
  const Vec last = chain.back();
  const Vec first = chain.front();
  if (last.x == first.x && last.y == first.y) return chain;
  chain.push_back(Lerp(last, first, 1.0 / 3.0));
  chain.push_back(Lerp(last, first, 2.0 / 3.0));
  chain.push_back(first);
  return chain;
}

// A loop whose last anchor is its first, started at anchor `anchor`.
Chain RotatedLoop(const Chain& loop, std::size_t anchor) {
  const std::size_t start = 3 * anchor;
  Chain rotated(loop.begin() + static_cast<std::ptrdiff_t>(start), loop.end());
  rotated.insert(rotated.end(), loop.begin() + 1, loop.begin() + static_cast<std::ptrdiff_t>(start) + 1);
  return rotated;
}

Vec PointOnSegment(const Chain& chain, std::size_t segment, double t) {
  const Vec* p = &chain[3 * segment];
  const Vec a = Lerp(p[0], p[1], t);
  const Vec b = Lerp(p[1], p[2], t);
  const Vec c = Lerp(p[2], p[3], t);
  return Lerp(Lerp(a, b, t), Lerp(b, c, t), t);
}

// The point `u` of the way along the chain, each segment an equal share.
Vec PointAlong(const Chain& chain, double u) {
  const std::size_t segments = SegmentCount(chain);
  if (segments == 0) return chain.front();
  const double at = u * static_cast<double>(segments);
  const std::size_t segment = std::min(static_cast<std::size_t>(at), segments - 1);
  return PointOnSegment(chain, segment, at - static_cast<double>(segment));
}

Vec Centre(const Chain& chain) {
  Vec low = chain.front();
  Vec high = chain.front();
  for (const Vec p : chain) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  return Mid(low, high);
}

Vec Minus(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }

// How far apart two chains run, sampled at the same shares of their lengths,
// each seen from its own box's centre so that a shape that only moves
// matches itself.
double Mismatch(const Chain& a, Vec centreA, const Chain& b, Vec centreB) {
  constexpr int kSamples = 16;
  double sum = 0.0;
  for (int i = 0; i < kSamples; ++i) {
    const double u = static_cast<double>(i) / kSamples;
    sum += Distance(Minus(PointAlong(a, u), centreA), Minus(PointAlong(b, u), centreB));
  }
  return sum;
}

// The loop started at its anchor nearest the partner's start, running
// whichever way lies closer to the partner; both seen from their centres.
Chain AlignedLoop(const Chain& loop, const Chain& partner) {
  const std::size_t segments = SegmentCount(loop);
  if (segments == 0) return loop;
  const Vec centre = Centre(loop);
  const Vec partnerCentre = Centre(partner);
  const Vec start = Minus(partner.front(), partnerCentre);
  const auto distance = [&](std::size_t anchor) { return Distance(Minus(loop[3 * anchor], centre), start); };
  std::size_t nearest = 0;
  for (std::size_t anchor = 1; anchor < segments; ++anchor) {
    if (distance(anchor) < distance(nearest)) nearest = anchor;
  }
  Chain forward = RotatedLoop(loop, nearest);
  Chain backward(forward.rbegin(), forward.rend());
  return Mismatch(backward, centre, partner, partnerCentre) < Mismatch(forward, centre, partner, partnerCentre)
             ? backward
             : forward;
}

double ControlLength(const Vec* p) { return Distance(p[0], p[1]) + Distance(p[1], p[2]) + Distance(p[2], p[3]); }

// The chain with `segments` segments, its longest ones halved (de Casteljau
// at one half, which keeps the curve exactly) until it has as many. A lone
// point stays put in segments of no length.
Chain Subdivided(const Chain& chain, std::size_t segments) {
  if (SegmentCount(chain) >= segments) return chain;
  if (chain.size() < 4) return Chain(3 * segments + 1, chain.front());
  // Pieces in a list kept in path order; the longest is split first.
  struct Piece {
    Vec p[4];
    std::size_t next;
  };
  constexpr std::size_t kEnd = static_cast<std::size_t>(-1);
  std::vector<Piece> pieces;
  pieces.reserve(segments);
  std::priority_queue<std::pair<double, std::size_t>> longest;
  for (std::size_t s = 0; s < SegmentCount(chain); ++s) {
    Piece piece{{chain[3 * s], chain[3 * s + 1], chain[3 * s + 2], chain[3 * s + 3]}, s + 1};
    pieces.push_back(piece);
    longest.emplace(ControlLength(piece.p), s);
  }
  pieces.back().next = kEnd;
  while (pieces.size() < segments) {
    const std::size_t index = longest.top().second;
    longest.pop();
    const Piece whole = pieces[index];
    const Vec ab = Mid(whole.p[0], whole.p[1]);
    const Vec bc = Mid(whole.p[1], whole.p[2]);
    const Vec cd = Mid(whole.p[2], whole.p[3]);
    const Vec abc = Mid(ab, bc);
    const Vec bcd = Mid(bc, cd);
    const Vec middle = Mid(abc, bcd);
    const std::size_t second = pieces.size();
    pieces[index] = Piece{{whole.p[0], ab, abc, middle}, second};
    pieces.push_back(Piece{{middle, bcd, cd, whole.p[3]}, whole.next});
    longest.emplace(ControlLength(pieces[index].p), index);
    longest.emplace(ControlLength(pieces[second].p), second);
  }
  Chain out;
  out.reserve(3 * segments + 1);
  out.push_back(pieces.front().p[0]);
  for (std::size_t i = 0; i != kEnd; i = pieces[i].next) {
    out.insert(out.end(), {pieces[i].p[1], pieces[i].p[2], pieces[i].p[3]});
  }
  return out;
}

std::int32_t RoundCoordinate(double v) {
  const double limit = CBezierPath::kMaxCoordinate;
  return static_cast<std::int32_t>(std::llround(std::clamp(v, -limit, limit)));
}

CBezierPath PathBetween(const Chain& from, const Chain& to, double t, PathStyle style) {
  std::vector<CPoint> points;
  points.reserve(from.size());
  for (std::size_t i = 0; i < from.size(); ++i) {
    const Vec p = Lerp(from[i], to[i], t);
    points.push_back({RoundCoordinate(p.x), RoundCoordinate(p.y)});
  }
  return CBezierPath::FromPoints(std::move(points), style);
}

CBezierPath MorphPair(const CBezierPath& from, const CBezierPath& to, double t) {
  if (from.m_points.empty() || to.m_points.empty()) return (t < 0.5 ? from : to).Unselected();
  PathStyle style = StyleBetween(from.m_style, to.m_style, t);
  if (from.m_points.size() == to.m_points.size() && from.m_style.closed == to.m_style.closed)
    return PathBetween(ChainOf(from), ChainOf(to), t, style);
  Chain a = from.m_style.closed ? WithClosingSegment(ChainOf(from)) : ChainOf(from);
  Chain b = to.m_style.closed ? WithClosingSegment(ChainOf(to)) : ChainOf(to);
  if (b.size() >= 4 && to.m_style.closed) {
    b = AlignedLoop(b, a);
  } else if (a.size() >= 4 && from.m_style.closed) {
    a = AlignedLoop(a, b);
  }
  const std::size_t segments = std::max(SegmentCount(a), SegmentCount(b));
  a = Subdivided(a, segments);
  b = Subdivided(b, segments);
  // Both loops now end where they start; an open partner's end meets its
  // start only at the far keyframe, which is shown as drawn.
  style.closed = from.m_style.closed && to.m_style.closed;
  return PathBetween(a, b, t, style);
}

Vec BoxCentre(const CBezierPath& path) {
  const auto [minX, maxX] = std::minmax_element(path.m_points.begin(), path.m_points.end(),
                                                [](CPoint a, CPoint b) { return a.x < b.x; });
  const auto [minY, maxY] = std::minmax_element(path.m_points.begin(), path.m_points.end(),
                                                [](CPoint a, CPoint b) { return a.y < b.y; });
  return {(static_cast<double>(minX->x) + maxX->x) / 2.0, (static_cast<double>(minY->y) + maxY->y) / 2.0};
}

// Where an unpartnered path comes from or goes to: the centre of its
// neighbour's box, its colours clear.
CBezierPath UnpartneredBetween(const CBezierPath& path, const CBezierPath& near, bool growing, double t) {
  const Chain chain = ChainOf(path);
  const Vec centre = near.m_points.empty() ? Vec{} : BoxCentre(near);
  const Chain point(chain.size(), centre);
  PathStyle faded = path.m_style;
  faded.stroke.a = 0;
  if (faded.fill) faded.fill->a = 0;
  if (growing) return PathBetween(point, chain, t, StyleBetween(faded, path.m_style, t));
  return PathBetween(chain, point, t, StyleBetween(path.m_style, faded, t));
}

std::uint8_t Channel(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

Rgba Mix(Rgba a, Rgba b, double t) {
  const double alphaA = a.a / 255.0;
  const double alphaB = b.a / 255.0;
  const double alpha = alphaA + (alphaB - alphaA) * t;
  const std::uint8_t outAlpha = Channel(alpha * 255.0);
  if (outAlpha == 0) return Rgba{0, 0, 0, 0};
  const auto mixed = [&](std::uint8_t ca, std::uint8_t cb) {
    return Channel((ca * alphaA * (1.0 - t) + cb * alphaB * t) / alpha);
  };
  return Rgba{mixed(a.r, b.r), mixed(a.g, b.g), mixed(a.b, b.b), outAlpha};
}

Rgba Clear(Rgba colour) {
  colour.a = 0;
  return colour;
}

}  // namespace

PathStyle StyleBetween(const PathStyle& from, const PathStyle& to, double fraction) {
  if (fraction <= 0.0) return from;
  if (fraction >= 1.0) return to;
  PathStyle style = from;
  style.stroke = Mix(from.stroke, to.stroke, fraction);
  const double width = from.widthMilli + (to.widthMilli - from.widthMilli) * fraction;
  style.widthMilli = static_cast<std::int32_t>(std::lround(width));
  if (style.widthMilli > 0 && style.widthMilli < PathStyle::kMinWidth) style.widthMilli = PathStyle::kMinWidth;
  if (from.fill || to.fill) {
    const Rgba fromFill = from.fill.value_or(Clear(*to.fill));
    const Rgba toFill = to.fill.value_or(Clear(*from.fill));
    style.fill = Mix(fromFill, toFill, fraction);
  }
  return style;
}

bool CanTween(const std::vector<CBezierPath>& from, const std::vector<CBezierPath>& to) {
  return !from.empty() && !to.empty();
}

std::vector<CBezierPath> Between(const std::vector<CBezierPath>& from, const std::vector<CBezierPath>& to,
                                 double fraction) {
  const std::vector<CBezierPath>& shown = fraction <= 0.0 ? from : to;
  std::vector<CBezierPath> out;
  if (fraction <= 0.0 || fraction >= 1.0 || !CanTween(from, to)) {
    out.reserve(shown.size());
    for (const CBezierPath& path : shown) out.push_back(path.Unselected());
    return out;
  }
  const std::size_t count = std::max(from.size(), to.size());
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    if (i < from.size() && i < to.size()) {
      out.push_back(MorphPair(from[i], to[i], fraction));
    } else if (i < from.size()) {
      out.push_back(UnpartneredBetween(from[i], to.back(), false, fraction));
    } else {
      out.push_back(UnpartneredBetween(to[i], from.back(), true, fraction));
    }
  }
  return out;
}

}  // namespace tweening
