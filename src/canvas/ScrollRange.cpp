#include "canvas/ScrollRange.h"

#include <algorithm>

namespace {
// A page and a line are each a tenth of the next larger unit.
constexpr int kLinesPerExtent = 100;
}  // namespace

ScrollRange ScrollRange::For(int extent, int viewportLength) {
  const int extentLength = std::max(extent, 0);
  const int length = std::max(viewportLength, 0);
  return ScrollRange{std::max(extentLength - length, 0), length, std::max(extentLength / kLinesPerExtent, 1)};
}
