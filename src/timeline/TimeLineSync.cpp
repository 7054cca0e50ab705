#include "timeline/TimeLineSync.h"

#include <QString>
#include <algorithm>
#include <utility>

namespace timeline_sync {

std::vector<CTimeLineLayer> LayersOf(const CTimeLineSource& source) {
  std::vector<CTimeLineLayer> layers;
  const std::int32_t count = source.GetLayerCount();
  const std::int32_t last = source.GetLastFrame();
  layers.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (std::int32_t j = 0; j < count; ++j) {
    CTimeLineLayer layer(QString::fromStdString(source.GetLayerName(j)));
    layer.SetFlag(source.GetLayerFlag(j));
    layer.SetVisible(source.IsLayerVisible(j));
    // Empty frames wait until a frame of another kind follows them: trailing
    // ones are left out, as a frame outside the list reads as empty.
    std::int32_t emptyFrames = 0;
    for (std::int32_t frame = 0; frame <= last;) {
      const std::int32_t next = std::clamp(source.SameKindUntil(j, frame), frame + 1, last + 1);
      const FrameKind kind = source.KindAt(j, frame);
      if (kind == FrameKind::Empty) {
        emptyFrames += next - frame;
      } else {
        layer.AddFrames(static_cast<std::int32_t>(FrameKind::Empty), emptyFrames);
        emptyFrames = 0;
        layer.AddFrames(static_cast<std::int32_t>(kind), next - frame);
      }
      frame = next;
    }
    layers.push_back(std::move(layer));
  }
  return layers;
}

namespace {

// With a current cell the playhead follows it as a click would place it.
// Without one (nothing clicked yet, as after start) there is nothing for it
// to follow, so it stays where it is, within the frames: an opened
// animation still shows where the canvas is.
void FollowFrames(CTimeLineState& state) {
  if (state.m_currentCell.x >= 0) {
    state.UpdatePlayhead();
  } else {
    state.m_playheadFrame = std::min(state.m_playheadFrame, state.GetLastFrame());
  }
}

}  // namespace

bool Refresh(CTimeLineState& state, const CTimeLineSource& source) {
  std::vector<CTimeLineLayer> layers = LayersOf(source);
  const std::int32_t frameCount = std::max(CTimeLineState::kDefaultFrameCount, source.GetLastFrame() + 1);
  if (layers == state.m_layers && frameCount == state.m_frameCount) return false;
  const std::int32_t lastBefore = state.GetLastFrame();
  const std::int32_t countBefore = state.GetLayerCount();
  state.m_layers = std::move(layers);
  state.m_frameCount = frameCount;
  // Only a change of the frames or rows can move the playhead; a keyframe
  // turning solid leaves it, even where no click has placed it yet.
  if (state.GetLastFrame() != lastBefore || state.GetLayerCount() != countBefore) FollowFrames(state);
  return true;
}

CPoint EditCellOf(const CTimeLineState& state) {
  const CPoint current = state.m_currentCell;
  const std::int32_t layer = current.y >= 0 && current.y < state.GetLayerCount() ? current.y : state.GetLayerCount() - 1;
  // The clicked frame, even past the last one, where the playhead stops:
  // the pen there starts a keyframe of its own.
  const std::int32_t frame = current.x >= 0 ? current.x : std::max(state.m_playheadFrame, 0);
  return CPoint{frame, layer};
}

void StartAfresh(CTimeLineState& state) {
  const CTimeLineState fresh;
  state.m_currentCell = fresh.m_currentCell;
  state.m_firstFrame = fresh.m_firstFrame;
  state.m_firstLayer = fresh.m_firstLayer;
  state.m_playheadFrame = fresh.m_playheadFrame;
}

void ShowEditCell(CTimeLineState& state, std::int32_t layer, std::int32_t frame) {
  const CPoint shown = EditCellOf(state);
  if (shown.x == frame && shown.y == layer) return;
  state.m_currentCell = CPoint{frame, layer};
  state.UpdatePlayhead();
}

}  // namespace timeline_sync
