#include "model/CPlaybackClock.h"

#include <algorithm>
#include <utility>

CPlaybackClock::CPlaybackClock() : CPlaybackClock([] { return Clock::now(); }) {}

CPlaybackClock::CPlaybackClock(Now now) : m_now(std::move(now)) {}

bool CPlaybackClock::Start(std::int32_t startFrame, std::int32_t lastFrame, std::int32_t wholeRate) {
  const std::optional<FrameRate> rate = FrameRate::Whole(wholeRate);
  return rate && Start(startFrame, lastFrame, *rate);
}

bool CPlaybackClock::Start(std::int32_t startFrame, std::int32_t lastFrame, FrameRate rate) {
  if (startFrame < 0 || lastFrame < 0) return false;
  m_startFrame = startFrame <= lastFrame ? startFrame : 0;
  m_lastFrame = lastFrame;
  m_rate = rate;
  m_start = m_now();
  m_shown = m_startFrame;
  m_playing = true;
  return true;
}

void CPlaybackClock::Stop() { m_playing = false; }

std::int32_t CPlaybackClock::Tick() {
  if (!m_playing) return m_shown;
  const std::int64_t steps = StepsAt(m_now());
  // After the first pass from the start frame, the loop covers every frame.
  m_shown = static_cast<std::int32_t>((m_startFrame + steps) % (std::int64_t{m_lastFrame} + 1));
  return m_shown;
}

CPlaybackClock::TimePoint CPlaybackClock::NextWakeUp() const { return WakeUpAfter(m_now()); }

std::chrono::milliseconds CPlaybackClock::TimeToNextFrame() const {
  const TimePoint now = m_now();
  return std::max(std::chrono::ceil<std::chrono::milliseconds>(WakeUpAfter(now) - now), std::chrono::milliseconds{0});
}

CPlaybackClock::TimePoint CPlaybackClock::WakeUpAfter(TimePoint now) const {
  if (!m_playing) return now;
  return m_start + std::chrono::ceil<Clock::duration>(m_rate.StartOf(StepsAt(now) + 1));
}

std::int64_t CPlaybackClock::StepsAt(TimePoint time) const {
  // A clock that stands before the start counts as the start. Each frame's
  // time is worked out from the start, never added up frame by frame, so
  // that a rate such as 24000/1001 does not drift however long it plays.
  return m_rate.FramesIn(std::chrono::duration_cast<std::chrono::nanoseconds>(time - m_start));
}
