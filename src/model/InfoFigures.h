#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/CRect.h"
#include "model/CBezierPath.h"
#include "model/FrameRate.h"

// What the information pane shows besides the mouse position, as numbers.
struct InfoFigures {
  // The selected points (anchors and control points) of the edited drawing,
  // and the smallest rectangle holding them, edges included; none without
  // a selection.
  std::int32_t selectedPoints = 0;
  std::optional<CRect> selectionBounds;
  // The edited frame (numbered from 0, as the timeline does), the
  // animation's length and the frame's time from the start in seconds.
  std::int32_t frame = 0;
  std::int32_t frameCount = 0;
  double seconds = 0.0;

  // The time of a frame from the start, in seconds.
  static double SecondsAt(std::int32_t frame, FrameRate rate) {
    return static_cast<double>(frame) * rate.Denominator() / rate.Numerator();
  }
  static InfoFigures Of(const std::vector<CBezierPath>& paths, std::int32_t frame, std::int32_t frameCount,
                        FrameRate rate);
  friend bool operator==(const InfoFigures&, const InfoFigures&) = default;
};
