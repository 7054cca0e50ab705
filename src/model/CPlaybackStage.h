#pragma once

#include <cstdint>

#include "model/FrameRate.h"

// What playback moves: the frame an animation shows. The document is the
// one stage; playback sees no more of it than this.
class CPlaybackStage {
 public:
  virtual ~CPlaybackStage() = default;

  // The frame shown now, from which playback starts and the stepping
  // commands step.
  virtual std::int32_t ShownFrame() const = 0;
  virtual std::int32_t LastFrame() const = 0;
  virtual FrameRate Rate() const = 0;
  // Before playback starts (and whenever play is chosen): the drawing is
  // tidied and the views shown it.
  virtual void PrepareToPlay() = 0;
  // Playback reached frame: it is shown, without stopping playback.
  virtual void ShowPlayedFrame(std::int32_t frame) = 0;
  // A stepping command chose frame, playback already stopped.
  virtual void ShowSteppedFrame(std::int32_t frame) = 0;
};
