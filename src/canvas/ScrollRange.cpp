#include "canvas/ScrollRange.h"

#include <algorithm>

namespace {
// A line is a hundredth of the extent. A page is one viewport, because Qt's
// page step also sets the length of the slider.
constexpr int kLinesPerExtent = 100;
}  // namespace

ScrollRange ScrollRange::For(int extent, int viewportLength) {
  const int extentLength = std::max(extent, 0);
  const int length = std::max(viewportLength, 0);
  return ScrollRange{std::max(extentLength - length, 0), length, std::max(extentLength / kLinesPerExtent, 1)};
}
