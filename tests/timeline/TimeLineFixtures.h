#pragma once

#include <QString>

#include <cstdint>
#include <vector>

#include "timeline/CTimeLineLayer.h"
#include "timeline/CTimeLineState.h"
#include "timeline/CTimeLineTexts.h"
#include "timeline/TimeLineFrameKind.h"

inline CTimeLineLayer LayerWithFrames(const QString& name, const std::vector<std::int32_t>& kinds) {
  CTimeLineLayer layer(name);
  for (const std::int32_t kind : kinds) layer.AddFrame(kind);
  return layer;
}

// The five layers a new pane starts with: one hollow key at frame 0 each.
inline CTimeLineState StartingTimeLine() {
  CTimeLineState state;
  for (const TimeLineTextId name : CTimeLineTexts::kStartingLayers) {
    state.AddLayer(LayerWithFrames(CTimeLineTexts::Get(name), {FRAME_HOLLOW_KEY}));
  }
  return state;
}
