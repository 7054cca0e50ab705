#include "timeline/CTimeLineLayer.h"

#include <utility>

#include "timeline/TimeLineFrameKind.h"

CTimeLineLayer::CTimeLineLayer(QString name) : m_name(std::move(name)) {}

std::int32_t CTimeLineLayer::GetFrameKind(std::int32_t frame) const {
  if (frame < 0 || frame >= GetFrameCount()) return FRAME_EMPTY;
  return m_frames[static_cast<std::size_t>(frame)];
}
