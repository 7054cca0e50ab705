#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "framework/CCmdUI.h"
#include "model/CPlaybackClock.h"
#include "model/CPlaybackStage.h"
#include "model/FrameSteps.h"

// Playback of the frames and the commands that drive it: play and stop, and
// stepping to the first, previous, next and last frame. Playback runs from
// the frame shown to the last one and then loops over all of them, at the
// stage's frame rate; the window side wakes OnTick() after
// TimeToNextFrame(). The stepping commands stop playback and step from the
// frame shown.
class CPlayback {
 public:
  explicit CPlayback(CPlaybackStage& stage) : m_stage(stage) {}
  CPlayback(const CPlayback&) = delete;
  CPlayback& operator=(const CPlayback&) = delete;

  bool IsPlaying() const { return m_clock.IsPlaying(); }
  // Playback ends on the frame shown.
  void Stop() { m_clock.Stop(); }
  // Shows the frame due now, when it is another one.
  void OnTick();
  // Until the next frame is due; zero while stopped.
  std::chrono::milliseconds TimeToNextFrame() const { return m_clock.TimeToNextFrame(); }
  // The time playback keeps, the steady clock's by default. Ignored while
  // playing.
  void SetTime(CPlaybackClock::Now now);

  void OnPlay();
  void OnStop() { Stop(); }
  void OnFirst() { StepTo(frame_steps::Step::First); }
  void OnPrevFrame() { StepTo(frame_steps::Step::Previous); }
  void OnNextFrame() { StepTo(frame_steps::Step::Next); }
  void OnLast() { StepTo(frame_steps::Step::Last); }

  // Play acts whenever playback is stopped; stop only while it runs. While
  // playing, the stepping commands stop it (and step from the frame shown),
  // so they stay enabled whatever frame passes.
  void OnUpdatePlay(CCmdUI* ui) const { ui->Enable(!IsPlaying()); }
  void OnUpdateStop(CCmdUI* ui) const { ui->Enable(IsPlaying()); }
  void OnUpdateStep(CCmdUI* ui, frame_steps::Step step) const {
    ui->Enable(IsPlaying() || StepTarget(step).has_value());
  }

 private:
  std::optional<std::int32_t> StepTarget(frame_steps::Step step) const;
  void StepTo(frame_steps::Step step);

  CPlaybackStage& m_stage;
  CPlaybackClock m_clock;
};
