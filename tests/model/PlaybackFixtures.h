#pragma once

#include <chrono>

#include "model/CPlaybackClock.h"

namespace fixtures {

// A clock that moves only when told.
class CFakeTime {
 public:
  CPlaybackClock::TimePoint Now() const { return m_now; }
  void Advance(std::chrono::nanoseconds by) { m_now += by; }
  CPlaybackClock::Now Source() {
    return [this] { return m_now; };
  }

 private:
  CPlaybackClock::TimePoint m_now{std::chrono::hours(1)};
};

}  // namespace fixtures
