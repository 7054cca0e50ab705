/*
 * Stores frame kinds as runs, with a per-frame list beside them while the layer is short;
 * AddFrames extends both and GetFrameKind prefers the list.
 */
#include "timeline/CTimeLineLayer.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "timeline/TimeLineFrameKind.h"

CTimeLineLayer::CTimeLineLayer(QString name) : m_name(std::move(name)) {}

std::int32_t CTimeLineLayer::GetFrameKind(std::int32_t frame) const {
  if (frame < 0 || frame >= GetFrameCount()) return FRAME_EMPTY;
  if (m_listed.size() == static_cast<std::size_t>(m_frameCount)) return m_listed[static_cast<std::size_t>(frame)];
  // With runs starting at 0 and 5, frame 4 finds the second and steps back to the first.
  const auto after =
      std::upper_bound(m_runs.begin(), m_runs.end(), frame, [](std::int32_t f, const Run& run) { return f < run.first; });
  return std::prev(after)->kind;
}

void CTimeLineLayer::AddFrames(std::int32_t kind, std::int32_t count) {
  if (count <= 0) return;
  if (m_runs.empty() || m_runs.back().kind != kind) m_runs.push_back({m_frameCount, kind});
  // Must be read before the count grows; a dropped list never matches again.
  const bool listed = m_listed.size() == static_cast<std::size_t>(m_frameCount);
  m_frameCount += count;
  if (listed && m_frameCount <= kMaxListedFrames) {
    m_listed.insert(m_listed.end(), static_cast<std::size_t>(count), kind);
  } else {
    m_listed = {};
  }
}
