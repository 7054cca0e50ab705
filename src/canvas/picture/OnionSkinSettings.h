#pragma once

#include <QRgb>

#include <cstdint>

#include "canvas/CanvasStyle.h"

// How the onion skin shows the edited layer's keyframes around the edited
// one: how many each way, the colour of each side, and how the colour fades
// from the nearest keyframe (fully opaque) to the farthest shown (at
// `farthestOpacity`), evenly in between. The defaults show one keyframe each
// way in the fixed tints the onion skin always had.
struct OnionSkinSettings {
  enum class Side { Before, After };

  static constexpr std::int32_t kMaxCount = 5;
  static constexpr std::int32_t kOpaque = 100;
  static constexpr std::int32_t kDefaultFarthestOpacity = 40;

  std::int32_t before = 1;
  std::int32_t after = 1;
  QRgb beforeColour = canvas_style::kOnionPrevious;
  QRgb afterColour = canvas_style::kOnionNext;
  std::int32_t farthestOpacity = kDefaultFarthestOpacity;  // per cent

  // Counts within 0 to kMaxCount, the opacity within 0 to 100 and both
  // colours opaque, whatever was read from the settings.
  OnionSkinSettings Normalized() const;

  std::int32_t Count(Side side) const { return side == Side::Before ? before : after; }
  // The opacity, per cent, of the keyframe `distance` keyframes away (1 is
  // the nearest) on a side showing `count`; rounded to the nearest.
  static std::int32_t OpacityAt(std::int32_t distance, std::int32_t count, std::int32_t farthest);
  // The side's colour at that distance. The tinted keyframes lie on the
  // white paper under everything else, so a fade is the colour mixed with
  // white, which keeps every canvas colour opaque.
  QRgb TintAt(Side side, std::int32_t distance) const;
  // How the colour looks at `opacity` per cent over white.
  static QRgb OverPaper(QRgb colour, std::int32_t opacity);

  friend bool operator==(const OnionSkinSettings&, const OnionSkinSettings&) = default;
};
