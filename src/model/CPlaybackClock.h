#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include "model/FrameRate.h"

// Which frame playback shows, from the time that has passed since it started.
// Window-free: a view asks Tick() when its timer fires, shows the answer and
// sets the timer again for TimeToNextFrame().
//
// Playback runs from the start frame to the last frame and then loops over
// the whole animation, 0 to the last frame, until Stop(). The frame is worked
// out from the time since the start, never counted up tick by tick: a tick
// that comes late skips the frames whose time has passed, so the animation
// keeps its pace rather than slowing down. Stop keeps the frame last shown.
//
// The time comes from a function, the steady clock unless another is given,
// so that tests can step it.
class CPlaybackClock {
 public:
  using Clock = std::chrono::steady_clock;
  using TimePoint = Clock::time_point;
  using Now = std::function<TimePoint()>;

  CPlaybackClock();
  explicit CPlaybackClock(Now now);

  // Starts at startFrame now, showing it at once. Refuses (and leaves the
  // clock as it was) a negative frame and a last frame below 0. A start past
  // the last frame begins the loop at frame 0, since nothing lies between
  // the two to play.
  bool Start(std::int32_t startFrame, std::int32_t lastFrame, FrameRate rate);
  // The same at a whole rate, refusing one that FrameRate cannot hold.
  bool Start(std::int32_t startFrame, std::int32_t lastFrame, std::int32_t wholeRate);
  // Playback ends on the frame shown, which Shown() keeps answering.
  void Stop();
  bool IsPlaying() const { return m_playing; }

  // The frame due now, which from then on counts as shown. While stopped,
  // the frame shown.
  std::int32_t Tick();
  std::int32_t Shown() const { return m_shown; }

  // When the frame after the one due now is due; while stopped, now. A timer
  // set for TimeToNextFrame() (rounded up to whole milliseconds, so it never
  // fires before the frame changes) wakes exactly when there is something new
  // to show.
  TimePoint NextWakeUp() const;
  std::chrono::milliseconds TimeToNextFrame() const;

 private:
  TimePoint WakeUpAfter(TimePoint now) const;
  // Frames whose time has come since the start, the start frame being the 0th.
  std::int64_t StepsAt(TimePoint time) const;

  Now m_now;
  bool m_playing = false;
  std::int32_t m_shown = 0;
  std::int32_t m_startFrame = 0;
  std::int32_t m_lastFrame = 0;
  FrameRate m_rate;
  TimePoint m_start{};
};
