/*
 * Draws frame 0 of an animation as a small picture.
 */
#include "app/RecoveryOffer.h"

#include <algorithm>

#include "canvas/CanvasStyle.h"
#include "export/CAnimationFrames.h"
#include "export/DrawingExtent.h"
#include "export/FramePainter.h"

QImage RecoveryOffer::Thumbnail(const CAnimation& animation) {
  const CAnimationFrames frames(animation, 0);
  const QSize extent = DrawingExtent(frames, canvas_style::kMinimumPicture);
  // The smaller ratio makes both sides fit: an extent of 640 by 240 gives 0.25 and 0.5, so 0.25 is
  // taken.
  const double scale = std::min(static_cast<double>(kThumbnailBox.width()) / extent.width(),
                                static_cast<double>(kThumbnailBox.height()) / extent.height());
  return frame_painter::Render(frames.Layers(0), extent, scale);
}
