#pragma once

#include <cstdint>

// What a cell of the timeline shows, in the timeline's own codes: the values
// are those the timeline stores and paints (continue 0, empty 1, hollow key 2,
// solid key 3, tween 4), so a kind passes between the two as a plain integer.
enum class FrameKind : std::int32_t {
  Continue = 0,   // continues the keyframe before it
  Empty = 1,      // nothing: before a layer's first keyframe or past its end
  HollowKey = 2,  // a keyframe whose drawing holds no path
  SolidKey = 3,   // a keyframe whose drawing holds paths
  Tween = 4,      // a drawing a tween computes between two keyframes
};
