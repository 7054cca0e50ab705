#pragma once

#include <cstdint>
#include <vector>

#include "framework/CPoint.h"
#include "framework/CTimeLineSource.h"
#include "timeline/CTimeLineLayer.h"
#include "timeline/CTimeLineState.h"

// How the timeline's state follows a document and the document's edited cell
// follows the timeline, without a window.
namespace timeline_sync {

// The rows a source describes, each with the kind of every frame up to the
// source's last frame.
std::vector<CTimeLineLayer> LayersOf(const CTimeLineSource& source);

// Replaces the state's rows with the source's and numbers at least every
// frame the source holds; the playhead is updated when the frames or rows
// changed. True when anything the timeline shows changed.
bool Refresh(CTimeLineState& state, const CTimeLineSource& source);

// The cell the tools edit by the timeline: x the current frame, or the
// playhead's while none is current (0 while there is no playhead), y the
// current layer, or the bottom layer while none is current.
CPoint EditCellOf(const CTimeLineState& state);

// Back to where a new timeline starts: no current cell, the playhead at
// frame 0, scrolled to the first frame and row. The rows stay.
void StartAfresh(CTimeLineState& state);

// Makes the edited cell the timeline's own: the current cell moves to it
// (and the playhead after it), unless the timeline already names it.
void ShowEditCell(CTimeLineState& state, std::int32_t layer, std::int32_t frame);

}  // namespace timeline_sync
