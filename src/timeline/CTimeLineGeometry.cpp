/*
 * Converts between frame and layer numbers and pixels, using the scroll origin fixed at
 * construction. FrameLeft and RowTop turn numbers into pixels, and PlayheadX and RowsBottom build
 * on them. FrameAt and LayerAt go the other way, and HitTest calls them once it has settled the
 * region. The scroll maxima are static, as they depend on no origin.
 */
#include "timeline/CTimeLineGeometry.h"

#include <algorithm>

namespace {
// Frames of slack at the right end of the horizontal range, and rows at the
// bottom of the vertical one, so that the last frame and layer can be scrolled
// well into view.
constexpr std::int32_t kHorizontalSlack = 3;
constexpr std::int32_t kVerticalSlack = 1;
constexpr std::int32_t kMinimumScrollMaximum = 1;
}  // namespace

CTimeLineGeometry::CTimeLineGeometry(std::int32_t firstFrame, std::int32_t firstLayer, std::int32_t layerCount,
                                     std::int32_t width, std::int32_t height)
    : m_firstFrame(firstFrame), m_firstLayer(firstLayer), m_layerCount(layerCount), m_width(width), m_height(height) {}

std::int32_t CTimeLineGeometry::FrameLeft(std::int32_t frame) const {
  return kLabelWidth + kFrameWidth * (frame - m_firstFrame);
}

std::int32_t CTimeLineGeometry::RowTop(std::int32_t layer) const {
  return kHeaderHeight + kRowHeight * (layer - m_firstLayer);
}

std::int32_t CTimeLineGeometry::PlayheadX(std::int32_t frame) const { return FrameLeft(frame) + kFrameWidth / 2; }

std::int32_t CTimeLineGeometry::LastVisibleFrame() const {
  // Counts a column cut by the right edge: 204 pixels leave 44 / 8 = 5, so frame first + 5 is
  // included.
  return m_firstFrame + (m_width - kLabelWidth) / kFrameWidth;
}

std::int32_t CTimeLineGeometry::LastVisibleRow() const {
  return m_firstLayer + (m_height - kHeaderHeight) / kRowHeight;
}

std::int32_t CTimeLineGeometry::RowsBottom() const {
  return std::min(m_height, RowTop(m_layerCount));
}

std::int32_t CTimeLineGeometry::FrameAt(std::int32_t x) const {
  // Adding the origin before dividing makes truncation turn at frame 0, not at the first visible
  // frame: with origin 10, x = 155 gives 75 / 8 = 9.
  return (x - kLabelWidth + kFrameWidth * m_firstFrame) / kFrameWidth;
}

std::int32_t CTimeLineGeometry::LayerAt(std::int32_t y) const {
  return (y - kHeaderHeight + kRowHeight * m_firstLayer) / kRowHeight;
}

TimeLineHit CTimeLineGeometry::HitTest(std::int32_t x, std::int32_t y) const {
  const std::int32_t dx = x - kLabelWidth;
  const std::int32_t dy = y - kHeaderHeight;
  TimeLineHit hit;
  // Tested first, so the header wins over the label column; there the frame may lie before the
  // first visible one.
  if (dy < 0) {
    hit.region = TimeLineHit::Region::Header;
    hit.frame = FrameAt(x);
  } else if (dy >= kRowHeight * (m_layerCount - m_firstLayer)) {
    hit.region = TimeLineHit::Region::BelowLayers;
  } else if (dx >= 0) {
    hit.region = TimeLineHit::Region::Frames;
    hit.frame = FrameAt(x);
    hit.layer = LayerAt(y);
  } else {
    hit.region = TimeLineHit::Region::Labels;
    hit.layer = LayerAt(y);
    hit.onFlagBox = x >= kFlagBoxLeft && x < kFlagBoxLeft + kFlagBoxSize;
    hit.onEye = x >= kEyeLeft && x < kEyeLeft + kEyeSize;
  }
  return hit;
}

std::int32_t CTimeLineGeometry::FirstVisibleMultiple(std::int32_t step) const {
  if (m_firstFrame <= 0) return 0;
  // Rounds up to a multiple: with step 5, frame 12 gives 16 / 5 * 5 = 15, while 10 stays 10.
  return (m_firstFrame + step - 1) / step * step;
}

std::int32_t CTimeLineGeometry::HorizontalScrollMaximum(std::int32_t outerWidth, std::int32_t frameCount) {
  // For 100 frames and a width of 560: 100 - 50 + 3 = 53.
  const std::int32_t maximum = frameCount - (outerWidth - kLabelWidth) / kFrameWidth + kHorizontalSlack;
  return std::max(maximum, kMinimumScrollMaximum);
}

std::int32_t CTimeLineGeometry::VerticalScrollMaximum(std::int32_t outerHeight, std::int32_t layerCount) {
  const std::int32_t maximum = layerCount - (outerHeight - kHeaderHeight) / kRowHeight + kVerticalSlack;
  return std::max(maximum, kMinimumScrollMaximum);
}
