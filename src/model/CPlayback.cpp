/*
 * Turns the play, tick and step commands into calls on the stage, with the clock deciding which
 * frame is due.
 */
#include "model/CPlayback.h"

#include <algorithm>
#include <utility>

void CPlayback::OnPlay() {
  m_stage.PrepareToPlay();
  // A single frame has nothing to play: play then only tidies, as it always has.
  const std::int32_t last = m_stage.LastFrame();
  if (IsPlaying() || last == 0) return;
  // A shown frame past the end starts at the last one: shown 12 with last 9 starts at 9, where the
  // clock alone would begin at 0.
  m_clock.Start(std::min(m_stage.ShownFrame(), last), last, m_stage.Rate());
  // Does nothing if the clock refused to start.
  OnTick();
}

void CPlayback::OnTick() {
  if (!IsPlaying()) return;
  const std::int32_t frame = m_clock.Tick();
  if (frame != m_stage.ShownFrame()) m_stage.ShowPlayedFrame(frame);
}

void CPlayback::SetTime(CPlaybackClock::Now now) {
  if (!IsPlaying()) m_clock = CPlaybackClock(std::move(now));
}

std::optional<std::int32_t> CPlayback::StepTarget(frame_steps::Step step) const {
  return frame_steps::Target(step, m_stage.ShownFrame(), m_stage.LastFrame());
}

void CPlayback::StepTo(frame_steps::Step step) {
  // Playback ends even when the step has no target.
  Stop();
  if (const std::optional<std::int32_t> frame = StepTarget(step)) m_stage.ShowSteppedFrame(*frame);
}
