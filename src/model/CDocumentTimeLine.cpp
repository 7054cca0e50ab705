#include "model/CDocumentTimeLine.h"

#include <limits>

#include "model/CNimloStudioDoc.h"

std::int32_t CDocumentTimeLine::GetLayerCount() const { return m_doc.Animation().GetLayerCount(); }

std::string CDocumentTimeLine::GetLayerName(std::int32_t layer) const {
  const CAnimation& animation = m_doc.Animation();
  return animation.IsValidLayer(layer) ? animation.GetLayer(layer).GetName() : std::string();
}

bool CDocumentTimeLine::GetLayerFlag(std::int32_t layer) const {
  const CAnimation& animation = m_doc.Animation();
  return animation.IsValidLayer(layer) && animation.GetLayer(layer).GetFlag();
}

bool CDocumentTimeLine::IsLayerVisible(std::int32_t layer) const {
  const CAnimation& animation = m_doc.Animation();
  return !animation.IsValidLayer(layer) || animation.GetLayer(layer).IsVisible();
}

std::int32_t CDocumentTimeLine::GetLastFrame() const { return m_doc.Animation().GetLastFrame(); }

FrameKind CDocumentTimeLine::GetFrameKind(std::int32_t layer, std::int32_t frame) const {
  return m_doc.KindAt(layer, frame);
}

std::int32_t CDocumentTimeLine::SameKindUntil(std::int32_t layer, std::int32_t frame) const {
  const CAnimation& animation = m_doc.Animation();
  if (!animation.IsValidLayer(layer)) return std::numeric_limits<std::int32_t>::max();
  const CLayer& row = animation.GetLayer(layer);
  // Past the end every frame is empty; before it, a run of continuing or
  // empty frames lasts up to the next keyframe or the end, and a keyframe
  // is a run of its own.
  if (frame >= row.GetFrameCount()) return std::numeric_limits<std::int32_t>::max();
  if (row.GetKeyFrames().count(frame) > 0) return frame + 1;
  return row.NextKeyFrame(frame).value_or(row.GetFrameCount());
}
