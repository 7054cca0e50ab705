#pragma once

#include <vector>

#include "export/CFrameSource.h"
#include "export/CKeyFrameSource.h"
#include "model/CAnimation.h"

// An animation as export sees it: its frames up to the last one any layer
// holds, at its own frame rate, each frame every layer's drawing at that
// frame from the bottom row up (row 0 is the top one, so it is painted
// last). A layer that shows nothing at a frame is still there, with no
// paths, so a picture keeps one group per layer. The animation is kept as a
// copy, so an export reads a fixed animation whatever happens to the
// document meanwhile. Its keyframes are the animation's own, each showing up
// to the next keyframe or its layer's last frame; a tween's frames, computed,
// are keyframes of one frame each.
class CAnimationFrames : public CFrameSource, public CKeyFrameSource {
 public:
  // The shown frame is the one the user is looking at; it may lie past the
  // last frame, where nothing shows and which export refuses as out of range.
  CAnimationFrames(CAnimation animation, int shownFrame);

  int FrameCount() const override { return m_frameCount; }
  FrameRate Rate() const override { return m_animation.GetRate(); }
  Rgba Background() const override { return m_animation.GetStage().background; }
  int ShownFrame() const override { return m_shownFrame; }
  std::vector<CFrameLayer> Layers(int frame) const override;
  const CKeyFrameSource* KeyFrames() const override { return this; }
  std::vector<CKeyFrameLayer> KeyFrameLayers() const override;

  const CAnimation& Animation() const { return m_animation; }

 private:
  CAnimation m_animation;
  int m_frameCount;
  int m_shownFrame;
};
