#include "model/CPlaybackClock.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;

}  // namespace

CPlaybackClock::CPlaybackClock() : CPlaybackClock([] { return Clock::now(); }) {}

CPlaybackClock::CPlaybackClock(Now now) : m_now(std::move(now)) {}

bool CPlaybackClock::Start(std::int32_t startFrame, std::int32_t lastFrame, std::int32_t frameRate) {
  if (startFrame < 0 || lastFrame < 0 || frameRate < 1) return false;
  m_startFrame = startFrame <= lastFrame ? startFrame : 0;
  m_lastFrame = lastFrame;
  m_frameRate = frameRate;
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
  return m_start + std::chrono::ceil<Clock::duration>(DueAfter(StepsAt(now) + 1));
}

std::int64_t CPlaybackClock::StepsAt(TimePoint time) const {
  // A clock that stands before the start counts as the start.
  const std::int64_t elapsed = std::max<std::int64_t>(
      0, std::chrono::duration_cast<std::chrono::nanoseconds>(time - m_start).count());
  // Whole seconds and the rest apart, so that no product overflows however
  // long playback runs.
  return (elapsed / kNanosPerSecond) * m_frameRate + (elapsed % kNanosPerSecond) * m_frameRate / kNanosPerSecond;
}

std::chrono::nanoseconds CPlaybackClock::DueAfter(std::int64_t step) const {
  const std::int64_t seconds = step / m_frameRate;
  const std::int64_t rest = step % m_frameRate;
  // Rounded up: at the due time the step has surely come.
  const std::int64_t restNanos = (rest * kNanosPerSecond + m_frameRate - 1) / m_frameRate;
  return std::chrono::nanoseconds{seconds * kNanosPerSecond + restNanos};
}
