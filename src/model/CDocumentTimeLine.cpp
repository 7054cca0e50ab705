#include "model/CDocumentTimeLine.h"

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

std::int32_t CDocumentTimeLine::GetLastFrame() const { return m_doc.Animation().GetLastFrame(); }

FrameKind CDocumentTimeLine::GetFrameKind(std::int32_t layer, std::int32_t frame) const {
  return m_doc.KindAt(layer, frame);
}
