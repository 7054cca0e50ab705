/*
 * Builds drawings from seeded random numbers. PathWalker starts a path somewhere in the view and
 * appends segments, each from the path's last point; Drawing, LongSelectedPath and Animation build
 * on it, while SpreadDrawing picks every point independently. Each generator function starts its
 * own SeededRandom, and a scene depends on the order of the draws, so adding, dropping or moving
 * one changes everything drawn after it.
 */
#include "SceneGenerator.h"

#include <algorithm>
#include <string>
#include <utility>

#include "SeededRandom.h"
#include "model/CDrawingFormat.h"
#include "model/CSafeFile.h"

namespace scene {

namespace {

// How far one segment's end anchor lies from its start on each axis, and how
// far a curved segment's control points stray from their anchors: about the
// size of a hand-drawn stroke at 100 %.
constexpr std::int32_t kStep = 80;
constexpr std::int32_t kHandleReach = 60;

// Keeps a reference to the caller's generator, so successive paths continue one random sequence
// and the generator must outlive the walker.
class PathWalker {
 public:
  PathWalker(SeededRandom& random, ViewSize view) : m_random(random), m_view(view) {}

  // Initialisers in braces are evaluated left to right, so x is always drawn before y.
  CPoint AnywhereInView() { return CPoint{m_random.Between(0, m_view.width - 1), m_random.Between(0, m_view.height - 1)}; }

  // The next anchor, a step away and kept inside the view, so the drawing
  // stays spread over it however long the path runs.
  CPoint StepFrom(CPoint p) {
    // From x = 30, a step of -50 gives -20 and is held at 0. The view must be at least one pixel
    // each way, since std::clamp needs its lower bound not above its upper.
    return CPoint{std::clamp(p.x + m_random.Between(-kStep, kStep), 0, m_view.width - 1),
                  std::clamp(p.y + m_random.Between(-kStep, kStep), 0, m_view.height - 1)};
  }

  // Not clamped, so a control point may lie up to kHandleReach outside the view.
  CPoint Near(CPoint p) {
    return CPoint{p.x + m_random.Between(-kHandleReach, kHandleReach), p.y + m_random.Between(-kHandleReach, kHandleReach)};
  }

  void AppendSegment(CBezierPath& path) {
    // Needs a path that already has a point; WalkedPath supplies it with the starting anchor.
    const CPoint from = path.LastPoint();
    const CPoint to = StepFrom(from);
    if (m_random.OneIn(2)) {
      // Straight, with the handles on the chord at one and two thirds.
      const CPoint d = to - from;
      // Integer division cuts the thirds: from (0, 0) to (80, 40) the handles are (26, 13) and
      // (54, 27), so they may lie slightly off the chord.
      path.AppendSegment(CPoint{from.x + d.x / 3, from.y + d.y / 3}, CPoint{to.x - d.x / 3, to.y - d.y / 3}, to);
    } else {
      path.AppendSegment(Near(from), Near(to), to);
    }
  }

 private:
  SeededRandom& m_random;
  ViewSize m_view;
};

CBezierPath WalkedPath(PathWalker& walker, std::int32_t segments) {
  CBezierPath path(walker.AnywhereInView());
  // One starting anchor and three points per segment: 10 segments make 31 points.
  path.m_points.reserve(static_cast<std::size_t>(3 * segments + 1));
  for (std::int32_t s = 0; s < segments; ++s) walker.AppendSegment(path);
  return path;
}

}  // namespace

std::vector<CBezierPath> Drawing(std::int32_t pathCount, ViewSize view, std::uint64_t seed) {
  SeededRandom random(seed);
  PathWalker walker(random, view);
  std::vector<CBezierPath> paths;
  paths.reserve(static_cast<std::size_t>(pathCount));
  // One sequence runs through all paths, so with the same seed and view a shorter drawing equals
  // the beginning of a longer one.
  for (std::int32_t i = 0; i < pathCount; ++i) paths.push_back(WalkedPath(walker, kSegmentsPerPath));
  return paths;
}

CBezierPath LongSelectedPath(std::int32_t anchors, ViewSize view, std::uint64_t seed) {
  SeededRandom random(seed);
  PathWalker walker(random, view);
  // 10,000 anchors need 9,999 segments. The max keeps 0 anchors from asking for a negative count;
  // the path then still has its starting point.
  CBezierPath path = WalkedPath(walker, std::max(anchors - 1, 0));
  // Selection holds point indexes, not anchor numbers: anchors 0, 10 and 20 are points 0, 30 and
  // 60.
  for (std::int32_t a = 0; a < anchors; a += kSelectedEvery) path.m_selected.push_back(3 * a);
  return path;
}

std::vector<CBezierPath> SpreadDrawing(std::int32_t pathCount, std::int32_t pointsPerPath, std::uint64_t seed) {
  SeededRandom random(seed);
  constexpr std::int32_t kMax = CBezierPath::kMaxCoordinate;
  std::vector<CBezierPath> paths;
  for (std::int32_t n = 0; n < pathCount; ++n) {
    std::vector<CPoint> points(static_cast<std::size_t>(pointsPerPath));
    for (CPoint& p : points) p = CPoint{random.Between(-kMax, kMax), random.Between(-kMax, kMax)};
    paths.push_back(CBezierPath::FromPoints(std::move(points)));
  }
  return paths;
}

std::vector<CBezierPath> Squeezed(std::vector<CBezierPath> drawing, ViewSize area) {
  constexpr std::int64_t kMax = CBezierPath::kMaxCoordinate;
  // Maps -kMax to 0 and kMax to size - 1, for sizes up to 2 * kMax + 1. Dividing by the number of
  // possible values, one more than 2 * kMax, keeps the result below size, and the 64-bit product
  // avoids overflow.
  const auto squeeze = [](std::int32_t v, std::int32_t size) {
    return static_cast<std::int32_t>((std::int64_t{v} + kMax) * size / (2 * kMax + 1));
  };
  for (CBezierPath& path : drawing) {
    for (CPoint& p : path.m_points) p = CPoint{squeeze(p.x, area.width), squeeze(p.y, area.height)};
  }
  return drawing;
}

CAnimation Animation(AnimationShape shape, ViewSize view, std::uint64_t seed) {
  SeededRandom random(seed);
  CAnimation animation;
  for (std::int32_t row = 0; row < shape.layers; ++row) {
    CLayer layer("レイヤー" + std::to_string(shape.layers - row));
    std::vector<std::int32_t> keys;
    std::int32_t frame = 0;
    for (std::int32_t k = 0; k < shape.keyFramesPerLayer; ++k) {
      keys.push_back(frame);
      // Gaps of 3, 2 and 4 put keyframes at 0, 3 and 5 and leave `frame` at 9, which becomes the
      // frame count, so the last keyframe is continued as well.
      frame += random.Between(kMinKeyFrameSpacing, kMaxKeyFrameSpacing);
    }
    layer.SetFrameCount(frame);
    // Each drawing from a seed of its own, so no two keyframes look alike.
    for (std::int32_t key : keys) layer.SetKeyFrame(key, Drawing(shape.pathsPerKeyFrame, view, random.Next()));
    animation.AppendLayer(std::move(layer));
  }
  return animation;
}

std::int64_t PointCount(const std::vector<CBezierPath>& paths) {
  std::int64_t n = 0;
  for (const CBezierPath& path : paths) n += static_cast<std::int64_t>(path.m_points.size());
  return n;
}

std::int64_t SegmentCount(const std::vector<CBezierPath>& paths) {
  std::int64_t n = 0;
  // The size is made signed before subtracting, so an empty path counts 0 instead of wrapping
  // round; 31 points count 10.
  for (const CBezierPath& path : paths) n += std::max<std::int64_t>(0, (static_cast<std::int64_t>(path.m_points.size()) - 1) / 3);
  return n;
}

bool SaveDrawing(const std::string& path, const std::vector<CBezierPath>& paths) {
  std::string text;
  // A drawing that cannot be formatted stops here, before anything is written.
  return CDrawingFormat::Format(paths, text).Ok() && CSafeFile::WriteAtomically(path, text).Ok();
}

}  // namespace scene
