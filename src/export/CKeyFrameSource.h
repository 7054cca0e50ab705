#pragma once

#include <span>
#include <string>
#include <vector>

#include "model/CBezierPath.h"

// One keyframe of a layer: the frames it shows, [first, first + count), and
// its drawing, which may be empty. The paths belong to the source and stay
// valid as long as it does.
struct CKeyFrame {
  int first = 0;
  int count = 0;
  std::span<const CBezierPath> paths;
};

// One layer with its keyframes in frame order. Frames no keyframe covers
// show nothing on this layer.
struct CKeyFrameLayer {
  std::string name;
  std::vector<CKeyFrame> keyFrames;
};

// A drawing as it was drawn rather than as its frames look: every layer,
// from the bottom up in painting order (hidden ones included), with its
// keyframes. For writers of vector formats that can keep a drawing once and
// say when it shows, rather than repeat it in every frame.
class CKeyFrameSource {
 public:
  virtual ~CKeyFrameSource() = default;

  virtual std::vector<CKeyFrameLayer> KeyFrameLayers() const = 0;
};
