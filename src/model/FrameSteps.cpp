/*
 * Turns a step into the frame it lands on, answering none when that frame is out of range or
 * already shown.
 */
#include "model/FrameSteps.h"

#include <algorithm>

namespace frame_steps {

std::optional<std::int32_t> Target(Step step, std::int32_t shown, std::int32_t last) {
  last = std::max(last, 0);
  shown = std::max(shown, 0);
  std::int32_t target = shown;
  switch (step) {
    case Step::First:
      target = 0;
      break;
    case Step::Previous:
      // With shown 9 and last 4, min(8, 4) lands on frame 4.
      target = std::min(shown - 1, last);
      break;
    case Step::Next:
      target = shown + 1;
      break;
    case Step::Last:
      target = last;
      break;
  }
  if (target < 0 || target > last || target == shown) return std::nullopt;
  return target;
}

}  // namespace frame_steps
