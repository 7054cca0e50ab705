#pragma once

#include <cstdint>
#include <vector>

#include "framework/CPoint.h"
#include "timeline/CTimeLineGeometry.h"
#include "timeline/CTimeLineLayer.h"

// Everything the timeline knows, kept apart from its window so that the click
// rules can run without one. The timeline control is this state plus a window.
class CTimeLineState {
 public:
  static constexpr std::int32_t kDefaultFrameCount = 900;

  // Appends a copy of the layer below the last row. Neither repaints nor
  // touches the scroll ranges.
  void AddLayer(CTimeLineLayer layer);
  std::int32_t GetLayerCount() const { return static_cast<std::int32_t>(m_layers.size()); }
  // The highest frame number that any layer holds; 0 at least.
  std::int32_t GetLastFrame() const;
  // Puts the playhead on the current frame, or on the last frame when the
  // current one lies past it.
  void UpdatePlayhead();

  // A press at client pixel (x, y): moves the current cell, flips a flag when
  // the press lands on a flag box column or the layer's visibility when it
  // lands on an eye column, then updates the playhead.
  void HandleClick(std::int32_t x, std::int32_t y);

  // Dragging along the header scrubs: a left press there starts it, each
  // move makes the frame under the mouse current (frame 0 at the least, so
  // the label column gives the first frame), and the release ends it.
  void BeginScrub(std::int32_t x, std::int32_t y);
  // Answers whether the current frame changed.
  bool ScrubTo(std::int32_t x);
  void EndScrub() { m_scrubbing = false; }
  bool IsScrubbing() const { return m_scrubbing; }

  // The pixel mapping at the current scroll origin for a client area of the given size.
  CTimeLineGeometry Geometry(std::int32_t width = 0, std::int32_t height = 0) const;

  CPoint m_currentCell{-1, -1};  // x = frame, y = layer; -1 means none
  std::int32_t m_firstFrame = 0;  // frame in the leftmost frame column
  std::int32_t m_firstLayer = 0;  // layer in the top row
  std::vector<CTimeLineLayer> m_layers;  // index 0 is the top row
  std::int32_t m_frameCount = kDefaultFrameCount;  // frames numbered, shaded and scrolled to
  std::int32_t m_playheadFrame = 0;  // negative: no playhead line

 private:
  bool m_scrubbing = false;
};
