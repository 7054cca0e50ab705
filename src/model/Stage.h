#pragma once

#include <cstdint>

#include "model/PathStyle.h"

// The rectangle of the drawing that a movie, a picture or a print shows:
// from the drawing's origin, width × height drawing units, on a background
// colour. A new document's stage is 1280 × 720 on white.
struct Stage {
  static constexpr std::int32_t kMinSide = 1;
  static constexpr std::int32_t kMaxSide = 16'384;
  static constexpr std::int32_t kDefaultWidth = 1280;
  static constexpr std::int32_t kDefaultHeight = 720;
  static constexpr Rgba kDefaultBackground{255, 255, 255, 255};

  std::int32_t width = kDefaultWidth;
  std::int32_t height = kDefaultHeight;
  // Always opaque: a background is what lies behind every drawing.
  Rgba background = kDefaultBackground;

  static bool IsValidSide(std::int64_t side) { return side >= kMinSide && side <= kMaxSide; }
  bool IsValid() const { return IsValidSide(width) && IsValidSide(height) && background.IsOpaque(); }
  bool IsDefault() const { return *this == Stage{}; }
  friend bool operator==(const Stage&, const Stage&) = default;
};
