#pragma once

#include "framework/CTimeLineSource.h"

class CNimloStudioDoc;

// The timeline's view of a document's animation, the drawing being edited
// included: its keyframe is solid as soon as it holds a path. Holds a
// reference: the document must outlive it.
class CDocumentTimeLine : public CTimeLineSource {
 public:
  explicit CDocumentTimeLine(const CNimloStudioDoc& doc) : m_doc(doc) {}

  std::int32_t GetLayerCount() const override;
  std::string GetLayerName(std::int32_t layer) const override;
  bool GetLayerFlag(std::int32_t layer) const override;
  bool IsLayerVisible(std::int32_t layer) const override;
  std::int32_t GetLastFrame() const override;
  std::int32_t SameKindUntil(std::int32_t layer, std::int32_t frame) const override;

 protected:
  FrameKind GetFrameKind(std::int32_t layer, std::int32_t frame) const override;

 private:
  const CNimloStudioDoc& m_doc;
};
