#pragma once

#include <cstdint>

// What a frame of a layer holds. Stored as plain integers: any value other
// than the three below reads as FRAME_CONTINUE, and a frame outside a layer's
// list reads as FRAME_EMPTY.
enum TimeLineFrameKind : std::int32_t {
  FRAME_CONTINUE = 0,    // continues an open span
  FRAME_EMPTY = 1,       // closes an open span before this frame
  FRAME_HOLLOW_KEY = 2,  // opens a span; drawn as a hollow mark
  FRAME_SOLID_KEY = 3,   // opens a span; drawn as a solid mark
};

// True for the kinds that open a span when no span is open.
constexpr bool IsKeyFrameKind(std::int32_t kind) { return kind == FRAME_HOLLOW_KEY || kind == FRAME_SOLID_KEY; }
