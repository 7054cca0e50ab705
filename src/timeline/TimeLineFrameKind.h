#pragma once

#include <cstdint>

#include "framework/FrameKind.h"

// What a frame of a layer holds. Stored as plain integers: any value other
// than those below reads as FRAME_CONTINUE, and a frame outside a layer's
// list reads as FRAME_EMPTY.
enum TimeLineFrameKind : std::int32_t {
  FRAME_CONTINUE = 0,    // continues an open span
  FRAME_EMPTY = 1,       // closes an open span before this frame
  FRAME_HOLLOW_KEY = 2,  // opens a span; drawn as a hollow mark
  FRAME_SOLID_KEY = 3,   // opens a span; drawn as a solid mark
  FRAME_TWEEN = 4,       // continues an open span with a computed drawing;
                         // the run from its keyframe to the next is tinted
};

// True for the kinds that open a span when no span is open.
constexpr bool IsKeyFrameKind(std::int32_t kind) { return kind == FRAME_HOLLOW_KEY || kind == FRAME_SOLID_KEY; }

// The document describes its cells in the same codes, so that its kinds pass
// to the control unchanged.
static_assert(static_cast<std::int32_t>(FrameKind::Continue) == FRAME_CONTINUE);
static_assert(static_cast<std::int32_t>(FrameKind::Empty) == FRAME_EMPTY);
static_assert(static_cast<std::int32_t>(FrameKind::HollowKey) == FRAME_HOLLOW_KEY);
static_assert(static_cast<std::int32_t>(FrameKind::SolidKey) == FRAME_SOLID_KEY);
static_assert(static_cast<std::int32_t>(FrameKind::Tween) == FRAME_TWEEN);
