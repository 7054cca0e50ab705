#include "timeline/CTimeLineLayer.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "timeline/TimeLineFrameKind.h"

CTimeLineLayer::CTimeLineLayer(QString name) : m_name(std::move(name)) {}

std::int32_t CTimeLineLayer::GetFrameKind(std::int32_t frame) const {
  if (frame < 0 || frame >= GetFrameCount()) return FRAME_EMPTY;
  const auto after =
      std::upper_bound(m_runs.begin(), m_runs.end(), frame, [](std::int32_t f, const Run& run) { return f < run.first; });
  return std::prev(after)->kind;
}

void CTimeLineLayer::AddFrames(std::int32_t kind, std::int32_t count) {
  if (count <= 0) return;
  if (m_runs.empty() || m_runs.back().kind != kind) m_runs.push_back({m_frameCount, kind});
  m_frameCount += count;
}
