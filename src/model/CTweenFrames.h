#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "model/CBezierPath.h"
#include "model/Easing.h"

// The frames a layer's tweens compute, each made once and kept: found again
// by the span's start, its length, its easing and the two keyframes'
// drawings, compared point by point, so that a keyframe edited anywhere (the
// document edits one outside its layer) never shows a stale frame. A span
// found changed starts afresh, so a drawing given out before stays valid
// only until its keyframes change.
//
// What it keeps belongs to one layer's drawings: a copy starts empty.
class CTweenFrames {
 public:
  using Drawing = std::vector<CBezierPath>;

  // One tween's span: keyframes at `from` and `to` with their drawings.
  struct Span {
    std::int32_t from = 0;
    std::int32_t to = 0;
    const Drawing& fromDrawing;
    const Drawing& toDrawing;
    Easing easing;
  };

  CTweenFrames() = default;
  CTweenFrames(const CTweenFrames& /*other*/) {}
  CTweenFrames& operator=(const CTweenFrames& other);
  CTweenFrames(CTweenFrames&&) noexcept = default;
  CTweenFrames& operator=(CTweenFrames&&) noexcept = default;
  ~CTweenFrames() = default;

  // The drawing at frame, strictly inside the span.
  const Drawing& FrameOf(const Span& span, std::int32_t frame) const;
  // Forgets every frame, as after the layer's frames moved.
  void Clear() { m_spans.clear(); }
  // Frames computed so far, for tests and benchmarks.
  std::int64_t MadeCount() const { return m_made; }

 private:
  struct Kept {
    std::int32_t length = 0;
    Easing easing;
    Drawing from;
    Drawing to;
    std::map<std::int32_t, Drawing> frames;
  };

  mutable std::map<std::int32_t, Kept> m_spans;
  mutable std::int64_t m_made = 0;
};
