/*
 * Looks the layer up afresh on each call; an invalid index gives an empty name or false.
 */
#include "model/CAnimationTimeLine.h"

std::string CAnimationTimeLine::GetLayerName(std::int32_t layer) const {
  return m_animation.IsValidLayer(layer) ? m_animation.GetLayer(layer).GetName() : std::string();
}

bool CAnimationTimeLine::GetLayerFlag(std::int32_t layer) const {
  return m_animation.IsValidLayer(layer) && m_animation.GetLayer(layer).GetFlag();
}
