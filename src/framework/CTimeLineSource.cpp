/*
 * Answers for cells off the grid itself, so that GetFrameKind sees only valid ones, and supplies
 * the cautious one-frame step.
 */
#include "framework/CTimeLineSource.h"

FrameKind CTimeLineSource::KindAt(std::int32_t layer, std::int32_t frame) const {
  if (layer < 0 || layer >= GetLayerCount() || frame < 0) return FrameKind::Empty;
  return GetFrameKind(layer, frame);
}

std::int32_t CTimeLineSource::SameKindUntil(std::int32_t, std::int32_t frame) const { return frame + 1; }
