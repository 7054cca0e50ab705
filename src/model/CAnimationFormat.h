#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "model/CAnimation.h"
#include "model/CDrawingFormat.h"
#include "model/FileResult.h"

// The text form of an animation in a .nmlf file: layers with their names,
// flags, frame counts and keyframe drawings, the frame rate, the stage and
// the tweens (docs/file-format.md). Reads versions 1 to 4; writes version 2,
// or version 3 where a path's style or a layer's visibility or opacity needs
// it, or version 4 where a fractional rate, a stage other than a new
// document's or a tween does, so that a drawing that uses none of these
// stays readable by older releases. Pure
// conversion between text and an animation, as CDrawingFormat is for one
// drawing.
class CAnimationFormat {
 public:
  static constexpr std::int64_t kVersion = 2;
  // The version that brought the stage, rates as fractions and tweens.
  static constexpr std::int64_t kVersion4 = 4;
  static constexpr std::int64_t kNewestVersion = CDrawingFormat::kNewestVersion;

  // What a whole file may hold, so that a hostile file stays within bounded
  // memory and time. Every count is checked before anything is made for it.
  struct Limits {
    std::int64_t layers = CAnimation::kMaxLayers;
    std::int64_t framesPerLayer = CLayer::kMaxFrames;
    std::int64_t keyFrames = 100'000;   // in all layers together
    std::int64_t paths = 1'000'000;     // in all keyframes together
    // In all paths together: as many as the largest file could hold ("0 0"
    // lines), so that every version-1 drawing that opens also opens here.
    std::int64_t points = 8'388'608;
  };

  // Reads a whole file's text: an animation of version 2 to 4 as it stands;
  // a drawing of version 1, 3 or 4 as a new document whose bottom layer's
  // frame-0 keyframe holds the drawing; zero bytes as a new document.
  // animation is replaced only when the whole text is valid. Tests pass
  // smaller limits.
  static FileResult Parse(std::string_view text, CAnimation& animation);
  static FileResult Parse(std::string_view text, CAnimation& animation, const Limits& limits);

  // Writes the animation's text, refusing (line 0) what the reader would
  // refuse; text is set only on success.
  static FileResult Format(const CAnimation& animation, std::string& text);
  static FileResult Format(const CAnimation& animation, std::string& text, const Limits& limits);

  // Whether only version 3 (or a later one) can hold the animation.
  static bool NeedsVersion3(const CAnimation& animation);
  // Whether only version 4 can hold the animation: a fractional rate, a stage
  // other than a new document's, or a tween.
  static bool NeedsVersion4(const CAnimation& animation);
};
