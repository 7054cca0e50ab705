#pragma once

#include <cstdint>

// One scroll bar of the canvas. The bar's value is the view's place on that
// axis (CViewTransform), in scaled pixels, so moving the bar moves the view
// and the view's place is always a value of the bar.
struct ScrollSpan {
  // The places the bar offers, both inclusive.
  std::int64_t minimum = 0;
  std::int64_t maximum = 0;

  friend constexpr bool operator==(const ScrollSpan&, const ScrollSpan&) = default;

  // The places that show the content [contentFirst, contentLast] (scaled
  // pixels) in a viewport of the given length, united with the current
  // place, so the view never has to jump to fit the bar.
  static ScrollSpan Covering(std::int64_t contentFirst, std::int64_t contentLast, std::int64_t place,
                             int viewportLength);
  // Both spans together: while a drag goes on the bar may grow but never
  // shrinks, so its slider does not run away from the mouse.
  ScrollSpan United(const ScrollSpan& other) const;
};

// A ScrollSpan as a QScrollBar can take it: Qt's bars count in int, so a span
// beyond that range is counted in units of several pixels.
struct ScrollBarSetting {
  int minimum = 0;
  int maximum = 0;
  int value = 0;
  int pageStep = 1;
  int singleStep = 1;
  // Scaled pixels per bar unit; 1 unless the span is too wide for int.
  std::int64_t unit = 1;

  friend constexpr bool operator==(const ScrollBarSetting&, const ScrollBarSetting&) = default;

  static ScrollBarSetting For(const ScrollSpan& span, std::int64_t place, int viewportLength, int lineLength);
  // The place a bar value stands for.
  std::int64_t PlaceOf(int barValue) const { return std::int64_t{barValue} * unit; }
};
