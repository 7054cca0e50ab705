#pragma once

#include <cstdint>
#include <vector>

// The frames a canvas is likely to show next, soonest first, so that what
// they show can be made ready before it is needed. Frames run from 0 to
// `last`; `shown` itself is left out, and every other frame comes once.
namespace frames_ahead {

// Playing: the frames after `shown` up to `last`, then from 0 on, as
// playback loops. Stopped: outwards from `shown`, the next frame before the
// previous one at each distance, as stepping and clicks near the playhead
// go. A frame shown past the last one counts from the last.
std::vector<std::int32_t> Order(std::int32_t shown, std::int32_t last, bool playing);

}  // namespace frames_ahead
