/*
 * Clamps the settings and turns a keyframe's distance into an opaque tint: TintAt gets a
 * percentage from OpacityAt, which OverPaper mixes with white in integer arithmetic.
 */
#include "canvas/picture/OnionSkinSettings.h"

#include <algorithm>

OnionSkinSettings OnionSkinSettings::Normalized() const {
  OnionSkinSettings normal = *this;
  normal.before = std::clamp(before, 0, kMaxCount);
  normal.after = std::clamp(after, 0, kMaxCount);
  normal.farthestOpacity = std::clamp(farthestOpacity, 0, kOpaque);
  // qRgb sets alpha to 255, dropping any stored alpha.
  normal.beforeColour = qRgb(qRed(beforeColour), qGreen(beforeColour), qBlue(beforeColour));
  normal.afterColour = qRgb(qRed(afterColour), qGreen(afterColour), qBlue(afterColour));
  return normal;
}

std::int32_t OnionSkinSettings::OpacityAt(std::int32_t distance, std::int32_t count, std::int32_t farthest) {
  // Also keeps steps above zero for the division below.
  if (count <= 1 || distance <= 1) return kOpaque;
  const std::int32_t steps = count - 1;
  const std::int32_t lost = (kOpaque - farthest) * (std::min(distance, count) - 1);
  // Adding steps before dividing rounds to nearest. With count 3 and farthest 40, distance 2 loses
  // (120 + 2) / 4 = 30, giving 70.
  return kOpaque - (2 * lost + steps) / (2 * steps);
}

QRgb OnionSkinSettings::TintAt(Side side, std::int32_t distance) const {
  const QRgb colour = side == Side::Before ? beforeColour : afterColour;
  return OverPaper(colour, OpacityAt(distance, Count(side), farthestOpacity));
}

QRgb OnionSkinSettings::OverPaper(QRgb colour, std::int32_t opacity) {
  const auto channel = [opacity](int value) {
    const int toWhite = (255 - value) * opacity;
    // Channel 0 at 40 per cent: 255 - 20500 / 200 = 153.
    return 255 - (2 * toWhite + kOpaque) / (2 * kOpaque);
  };
  return qRgb(channel(qRed(colour)), channel(qGreen(colour)), channel(qBlue(colour)));
}
