#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/CAnimation.h"
#include "model/CBezierPath.h"

// Drawings for the benchmarks, made from a seed rather than read from files,
// so every run paints and edits exactly the same scene.
namespace scene {

// Every drawing path has this many cubic segments.
inline constexpr std::int32_t kSegmentsPerPath = 10;
// The current path whose handles are drawn.
inline constexpr std::int32_t kCurrentPathAnchors = 10'000;
// One anchor in this many of the current path is selected.
inline constexpr std::int32_t kSelectedEvery = 10;
inline constexpr std::uint64_t kDefaultSeed = 20261215;

struct ViewSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// `pathCount` paths of kSegmentsPerPath segments each, half of them straight
// (control points on the chord, as the pen leaves them) and half curved,
// starting anywhere in the view and wandering over it; nothing selected.
std::vector<CBezierPath> Drawing(std::int32_t pathCount, ViewSize view, std::uint64_t seed = kDefaultSeed);

// One long path of `anchors` anchors over the whole view, every
// kSelectedEvery-th anchor selected (ascending, as the selection tools leave it).
CBezierPath LongSelectedPath(std::int32_t anchors, ViewSize view, std::uint64_t seed = kDefaultSeed + 1);

// Drawings at the edge of the file format's limits. Spread: `pathCount`
// paths of `pointsPerPath` points (3n + 1) anywhere in the whole coordinate
// range. Squeezed: the same points mapped into `area` pixels at (0, 0).
std::vector<CBezierPath> SpreadDrawing(std::int32_t pathCount, std::int32_t pointsPerPath,
                                       std::uint64_t seed = kDefaultSeed + 2);
std::vector<CBezierPath> Squeezed(std::vector<CBezierPath> drawing, ViewSize area);

// The shape of a benchmark animation: so many layers, each of so many
// keyframes, each keyframe a drawing of so many paths.
struct AnimationShape {
  std::int32_t layers = 5;
  std::int32_t keyFramesPerLayer = 100;
  std::int32_t pathsPerKeyFrame = 100;
};
// Keyframes lie this many frames apart, at random within the bounds, so
// that every keyframe is followed by frames that continue it and the layers'
// keyframes fall on different frames.
inline constexpr std::int32_t kMinKeyFrameSpacing = 2;
inline constexpr std::int32_t kMaxKeyFrameSpacing = 4;

// An animation of `shape` at 24 frames per second, its layers named as a new
// document's ("レイヤー5" at the top). Each layer starts with a keyframe at
// frame 0 and ends with the frames continuing its last keyframe; every
// keyframe holds its own Drawing() of the view. With the default shape: 5
// layers, 500 keyframes, 50,000 paths, about 300 frames.
CAnimation Animation(AnimationShape shape, ViewSize view, std::uint64_t seed = kDefaultSeed + 3);

// A drawing written as a file of one drawing (the format's first version,
// which File > Open reads as the bottom layer's first keyframe); false when
// it could not be written.
bool SaveDrawing(const std::string& path, const std::vector<CBezierPath>& paths);

// Number of points of a drawing, the measure that editing grows with.
std::int64_t PointCount(const std::vector<CBezierPath>& paths);
// Number of cubic segments, the measure that stroking grows with.
std::int64_t SegmentCount(const std::vector<CBezierPath>& paths);

}  // namespace scene
