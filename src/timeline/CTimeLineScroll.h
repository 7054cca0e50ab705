#pragma once

#include <cstdint>

// What a scroll bar asks for. Up stands for left on the horizontal bar, down
// for right, top for the left end and bottom for the right end.
enum class ScrollCode {
  LineUp,
  LineDown,
  PageUp,
  PageDown,
  ThumbPosition,  // the thumb was let go at a position
  ThumbTrack,     // the thumb is being dragged
  Top,
  Bottom,
  EndScroll,
};

struct ScrollStep {
  std::int32_t line;
  std::int32_t page;
};

// The scroll origin arithmetic of both bars, free of any window.
class CTimeLineScroll {
 public:
  static constexpr ScrollStep kFrameStep{5, 49};  // horizontal bar, in frames
  static constexpr ScrollStep kLayerStep{1, 2};   // vertical bar, in rows

  // The origin after the code, given the bar's range and, for the thumb codes,
  // the position the thumb is at. Steps stop at the range's ends; an origin
  // that a resize left above the range comes back into it on its first step down.
  static std::int32_t NewOrigin(ScrollCode code, std::int32_t origin, std::int32_t position, std::int32_t minimum,
                                std::int32_t maximum, ScrollStep step);

  // The origin that shows `frame` when the playhead is moved there by
  // something other than a click (playback, the stepping commands): kept
  // while the frame lies within the visible frames (`origin` to
  // `lastVisible`), else the frame becomes the leftmost column, as a page
  // turned, within 0 to `maximum`.
  static std::int32_t OriginShowing(std::int32_t frame, std::int32_t origin, std::int32_t lastVisible,
                                    std::int32_t maximum);

  // The code for one of QAbstractSlider's slider actions.
  static ScrollCode FromSliderAction(int action);
};
