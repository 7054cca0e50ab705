#pragma once

#include <compare>
#include <cstdint>
#include <optional>

// A colour with straight (not premultiplied) alpha, 8 bits a channel.
struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  static constexpr Rgba Black() { return Rgba{0, 0, 0, 255}; }
  bool IsOpaque() const { return a == 255; }
  friend auto operator<=>(const Rgba&, const Rgba&) = default;
};

// How a path is painted: its stroke, its fill, and whether its stroke joins
// the last anchor back to the first. A new document's paths all have the
// default: black, 4 units wide, no fill, open.
struct PathStyle {
  // Widths are kept in thousandths of a drawing unit, so that the three
  // fraction digits a file may give survive every round trip exactly.
  static constexpr std::int32_t kWidthScale = 1000;
  static constexpr std::int32_t kDefaultWidth = 4 * kWidthScale;
  // A stroke is either absent (0) or between these.
  static constexpr std::int32_t kMinWidth = kWidthScale / 4;
  static constexpr std::int32_t kMaxWidth = 1000 * kWidthScale;

  Rgba stroke = Rgba::Black();
  std::int32_t widthMilli = kDefaultWidth;
  std::optional<Rgba> fill;
  bool closed = false;

  double Width() const { return static_cast<double>(widthMilli) / kWidthScale; }
  bool HasStroke() const { return widthMilli > 0 && stroke.a > 0; }
  bool HasFill() const { return fill.has_value() && fill->a > 0; }
  bool IsDefault() const { return *this == PathStyle{}; }
  static bool IsValidWidth(std::int32_t milli) { return milli == 0 || (milli >= kMinWidth && milli <= kMaxWidth); }
  friend bool operator==(const PathStyle&, const PathStyle&) = default;
};
