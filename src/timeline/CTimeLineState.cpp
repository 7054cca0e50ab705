/*
 * Applies mouse input to the timeline's state. Presses and header drags are turned into frames and
 * layers by the geometry's hit test at the current scroll origin, then stored in m_currentCell.
 * The playhead is derived from that cell, so each path that changes it ends in UpdatePlayhead.
 */
#include "timeline/CTimeLineState.h"

#include <algorithm>
#include <utility>

void CTimeLineState::AddLayer(CTimeLineLayer layer) { m_layers.push_back(std::move(layer)); }

std::int32_t CTimeLineState::GetLastFrame() const {
  std::int32_t last = 0;
  for (const CTimeLineLayer& layer : m_layers) last = std::max(last, layer.GetFrameCount() - 1);
  return last;
}

// With last frame 20, current frame 35 puts the playhead on 20, while -1 passes through and hides
// the line.
void CTimeLineState::UpdatePlayhead() { m_playheadFrame = std::min(m_currentCell.x, GetLastFrame()); }

void CTimeLineState::HandleClick(std::int32_t x, std::int32_t y) {
  const TimeLineHit hit = Geometry().HitTest(x, y);
  switch (hit.region) {
    case TimeLineHit::Region::Header:
      m_currentCell.x = hit.frame;
      break;
    case TimeLineHit::Region::BelowLayers:
      m_currentCell.y = -1;
      break;
    case TimeLineHit::Region::Frames:
      m_currentCell = {hit.frame, hit.layer};
      break;
    case TimeLineHit::Region::Labels:
      m_currentCell.y = hit.layer;
      // The bounds tests guard the index into m_layers; the row has become current regardless.
      if (hit.onFlagBox && hit.layer >= 0 && hit.layer < GetLayerCount()) {
        CTimeLineLayer& layer = m_layers[static_cast<std::size_t>(hit.layer)];
        layer.SetFlag(!layer.GetFlag());
      }
      if (hit.onEye && hit.layer >= 0 && hit.layer < GetLayerCount()) {
        CTimeLineLayer& layer = m_layers[static_cast<std::size_t>(hit.layer)];
        layer.SetVisible(!layer.IsVisible());
      }
      break;
  }
  UpdatePlayhead();
}

void CTimeLineState::BeginScrub(std::int32_t x, std::int32_t y) {
  // A press outside the header also clears a scrub still marked as running.
  m_scrubbing = Geometry().HitTest(x, y).region == TimeLineHit::Region::Header;
}

bool CTimeLineState::ScrubTo(std::int32_t x) {
  if (!m_scrubbing) return false;
  // Any row of the header gives the same frame for a column.
  const std::int32_t frame = std::clamp(Geometry().HitTest(x, 0).frame, 0, m_frameCount);
  if (frame == m_currentCell.x) return false;
  m_currentCell.x = frame;
  UpdatePlayhead();
  return true;
}

CTimeLineGeometry CTimeLineState::Geometry(std::int32_t width, std::int32_t height) const {
  return {m_firstFrame, m_firstLayer, GetLayerCount(), width, height};
}
