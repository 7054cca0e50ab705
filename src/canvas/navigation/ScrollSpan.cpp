#include "canvas/navigation/ScrollSpan.h"

#include <algorithm>

namespace {

// Bars count up to here in either direction; the rest of int is headroom for
// Qt's own sums of value and page step.
constexpr std::int64_t kBarLimit = std::int64_t{1} << 30;

// Division rounding toward minus infinity, so every place maps into the bar.
std::int64_t FloorDiv(std::int64_t value, std::int64_t unit) {
  const std::int64_t q = value / unit;
  return (value % unit != 0 && value < 0) ? q - 1 : q;
}

}  // namespace

ScrollSpan ScrollSpan::Covering(std::int64_t contentFirst, std::int64_t contentLast, std::int64_t place,
                                int viewportLength) {
  const std::int64_t length = std::max(viewportLength, 0);
  // The pixels to offer: the content and what the viewport shows now.
  const std::int64_t first = std::min(contentFirst, place);
  const std::int64_t last = std::max(contentLast, place + length - 1);
  // The last place is the one whose viewport ends at the last pixel.
  return ScrollSpan{first, std::max(last + 1 - length, first)};
}

ScrollSpan ScrollSpan::United(const ScrollSpan& other) const {
  return ScrollSpan{std::min(minimum, other.minimum), std::max(maximum, other.maximum)};
}

ScrollBarSetting ScrollBarSetting::For(const ScrollSpan& span, std::int64_t place, int viewportLength,
                                       int lineLength) {
  std::int64_t unit = 1;
  const auto fits = [&] {
    return std::max({-span.minimum, span.maximum, -place, place}) / unit <= kBarLimit;
  };
  while (!fits()) unit *= 2;
  ScrollBarSetting bar;
  bar.unit = unit;
  bar.minimum = static_cast<int>(FloorDiv(span.minimum, unit));
  bar.maximum = static_cast<int>(FloorDiv(span.maximum, unit));
  bar.value = static_cast<int>(FloorDiv(place, unit));
  bar.pageStep = static_cast<int>(std::max<std::int64_t>(std::max(viewportLength, 0) / unit, 1));
  bar.singleStep = static_cast<int>(std::max<std::int64_t>(std::max(lineLength, 0) / unit, 1));
  return bar;
}
