#pragma once

#include <cstdint>

#include "timeline/CTimeLineGeometry.h"
#include "timeline/CTimeLineLayer.h"
#include "timeline/TimeLineFrameKind.h"

// The span bars of one layer, shared by everything that draws them so that
// they cannot disagree about where a bar lies.
namespace timeline_spans {

// The pixel columns of a span bar's outline: left is its left edge, right one
// past its right edge.
struct BarEdges {
  std::int32_t left;
  std::int32_t right;
};

// Walks the frame list once and calls visit(first, end) for every span that
// reaches the frames from firstFrame to lastFrame: a key frame opens a span,
// an empty frame closes it, and the list's end closes the last one. Spans
// that open past lastFrame end the walk.
template <typename Visit>
void ForEachShownSpan(const CTimeLineLayer& layer, std::int32_t firstFrame, std::int32_t lastFrame, Visit&& visit) {
  const std::int32_t count = layer.GetFrameCount();
  std::int32_t k = 0;
  for (;;) {
    std::int32_t first = -1;
    while (k < count && first < 0) {
      if (IsKeyFrameKind(layer.GetFrameKind(k))) {
        first = k;
      } else {
        ++k;
      }
    }
    if (first > lastFrame) return;
    while (k < count && layer.GetFrameKind(k) != FRAME_EMPTY) ++k;
    if (k == count) {
      if (first >= 0 && k >= firstFrame && first <= lastFrame) visit(first, k);
      return;
    }
    if (k >= firstFrame) visit(first, k);
    ++k;
  }
}

// The outline lies on the grid lines around the span's frames; a span that
// begins left of the view starts on the label separator, and one that runs
// past the right edge ends outside the client area.
inline BarEdges SpanBarEdges(const CTimeLineGeometry& geometry, std::int32_t firstFrame, std::int32_t lastFrame,
                             std::int32_t first, std::int32_t end) {
  using G = CTimeLineGeometry;
  const std::int32_t left = first < firstFrame ? G::kLabelWidth : geometry.FrameLeft(first);
  const std::int32_t right =
      end > lastFrame && first >= firstFrame ? geometry.Width() + G::kFrameWidth : geometry.FrameLeft(end) + 1;
  return {left, right};
}

}  // namespace timeline_spans
