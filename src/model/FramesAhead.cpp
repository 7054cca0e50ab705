/*
 * Lists an animation's other frames in the order they will probably be wanted.
 */
#include "model/FramesAhead.h"

#include <algorithm>

namespace frames_ahead {

std::vector<std::int32_t> Order(std::int32_t shown, std::int32_t last, bool playing) {
  std::vector<std::int32_t> order;
  if (last <= 0) return order;
  shown = std::clamp(shown, 0, last);
  order.reserve(static_cast<std::size_t>(last));
  if (playing) {
    // With shown 3 and last 4 this gives 4, 0, 1, 2.
    for (std::int32_t step = 1; step <= last; ++step) order.push_back((shown + step) % (last + 1));
    return order;
  }
  // The longer side sets the reach: shown 1 of last 4 gives 2, 0, 3, 4.
  for (std::int32_t distance = 1; distance <= std::max(shown, last - shown); ++distance) {
    if (shown + distance <= last) order.push_back(shown + distance);
    if (shown - distance >= 0) order.push_back(shown - distance);
  }
  return order;
}

}  // namespace frames_ahead
