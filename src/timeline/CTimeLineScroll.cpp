/*
 * Works out scroll origins by arithmetic alone, keeping no state. A slider action becomes a
 * ScrollCode, which NewOrigin applies to the caller's current origin; OriginShowing serves
 * playhead moves instead.
 */
#include "timeline/CTimeLineScroll.h"

#include <QAbstractSlider>
#include <algorithm>

std::int32_t CTimeLineScroll::NewOrigin(ScrollCode code, std::int32_t origin, std::int32_t position,
                                        std::int32_t minimum, std::int32_t maximum, ScrollStep step) {
  // A step is clamped only at the end it moves toward: with maximum 100 and a line step of 5,
  // origin 120 goes down to 100 but up to 115.
  switch (code) {
    case ScrollCode::LineUp:
      return std::max(origin - step.line, minimum);
    case ScrollCode::LineDown:
      return std::min(origin + step.line, maximum);
    case ScrollCode::PageUp:
      return std::max(origin - step.page, minimum);
    case ScrollCode::PageDown:
      return std::min(origin + step.page, maximum);
    case ScrollCode::ThumbPosition:
    case ScrollCode::ThumbTrack:
      // Returned unclamped, so the caller's position must already lie in the range.
      return position;
    case ScrollCode::Top:
      return minimum;
    case ScrollCode::Bottom:
      return maximum;
    case ScrollCode::EndScroll:
      break;
  }
  return origin;
}

std::int32_t CTimeLineScroll::OriginShowing(std::int32_t frame, std::int32_t origin, std::int32_t lastVisible,
                                            std::int32_t maximum) {
  if (frame < 0 || (frame >= origin && frame <= lastVisible)) return origin;
  // The inner max keeps clamp's bounds ordered when maximum is negative. With maximum 40, frame 60
  // gives origin 40.
  return std::clamp(frame, 0, std::max(maximum, 0));
}

ScrollCode CTimeLineScroll::FromSliderAction(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
      return ScrollCode::LineUp;
    case QAbstractSlider::SliderSingleStepAdd:
      return ScrollCode::LineDown;
    case QAbstractSlider::SliderPageStepSub:
      return ScrollCode::PageUp;
    case QAbstractSlider::SliderPageStepAdd:
      return ScrollCode::PageDown;
    case QAbstractSlider::SliderToMinimum:
      return ScrollCode::Top;
    case QAbstractSlider::SliderToMaximum:
      return ScrollCode::Bottom;
    case QAbstractSlider::SliderMove:
      return ScrollCode::ThumbTrack;
    default:
      // NewOrigin leaves the origin unchanged for this code.
      return ScrollCode::EndScroll;
  }
}
