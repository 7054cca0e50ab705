#pragma once

#include "framework/CTimeLineSource.h"
#include "model/CAnimation.h"

// The timeline's view of an animation. Holds a reference: the animation must
// outlive it, and every change to the animation shows at the next question.
class CAnimationTimeLine : public CTimeLineSource {
 public:
  explicit CAnimationTimeLine(const CAnimation& animation) : m_animation(animation) {}

  std::int32_t GetLayerCount() const override { return m_animation.GetLayerCount(); }
  std::string GetLayerName(std::int32_t layer) const override;
  bool GetLayerFlag(std::int32_t layer) const override;
  std::int32_t GetLastFrame() const override { return m_animation.GetLastFrame(); }

 protected:
  FrameKind GetFrameKind(std::int32_t layer, std::int32_t frame) const override {
    return m_animation.KindAt(layer, frame);
  }

 private:
  const CAnimation& m_animation;
};
