/*
 * Converts a path style to and from its line of text. Parse takes the fields already split and
 * without the keyword, while Append writes the keyword, the fields and the line feed. Both work in
 * thousandths for the width and share the transparent black that stands for a stroke of "none", so
 * a change to the form on one side needs the same change on the other.
 */
#include "model/StyleLine.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace style_line {
namespace {

constexpr std::string_view kNone = "none";
constexpr std::string_view kClosed = "closed";
constexpr std::size_t kMaxFractionDigits = 3;
// A stroke of "none" is kept as a fully transparent black: the model has no
// absent stroke colour, and this is the one colour the writer names "none",
// so that every stroke reads back exactly as it was written.
constexpr Rgba kNoStroke{0, 0, 0, 0};
constexpr char kHexDigits[] = "0123456789abcdef";

std::optional<std::uint8_t> HexPair(std::string_view two) {
  std::uint8_t value = 0;
  const auto [end, ec] = std::from_chars(two.data(), two.data() + two.size(), value, 16);
  // from_chars stops at the first character it cannot use, so "1g" succeeds with 1; the check on
  // the end is what refuses it.
  if (ec != std::errc{} || end != two.data() + two.size()) return std::nullopt;
  return value;
}

// A colour, or std::nullopt for "none"; false for anything else.
bool ParseColour(std::string_view text, std::optional<Rgba>& colour) {
  if (text == kNone) {
    colour.reset();
    return true;
  }
  if (text.size() != 7 && text.size() != 9) return false;
  if (text.front() != '#') return false;
  text.remove_prefix(1);
  // Alpha starts opaque, so "#ff0000" fills three channels and leaves 255, while eight digits
  // overwrite it.
  std::array<std::uint8_t, 4> channels{0, 0, 0, 255};
  for (std::size_t i = 0; i * 2 < text.size(); ++i) {
    const std::optional<std::uint8_t> value = HexPair(text.substr(i * 2, 2));
    if (!value) return false;
    channels[i] = *value;
  }
  colour = Rgba{channels[0], channels[1], channels[2], channels[3]};
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Thousandths of a unit, saturating far beyond the largest width so that a
// huge number reads as out of range, not as malformed.
std::optional<std::int64_t> ParseMilli(std::string_view text) {
  const std::size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  if (whole.empty()) return std::nullopt;
  // A dot must have digits after it, so "4." is refused, as ".5" is by the line above. A fourth
  // digit is refused rather than rounded away.
  if (dot != std::string_view::npos && (fraction.empty() || fraction.size() > kMaxFractionDigits)) return std::nullopt;
  constexpr std::int64_t kSaturated = std::int64_t{1} << 50;
  std::int64_t value = 0;
  for (const char c : whole) {
    if (!IsDigit(c)) return std::nullopt;
    value = value >= kSaturated ? kSaturated : value * 10 + (c - '0');
  }
  std::int64_t milli = 0;
  std::int64_t scale = PathStyle::kWidthScale;
  for (const char c : fraction) {
    if (!IsDigit(c)) return std::nullopt;
    // The scale drops before each digit is added, so the first one counts hundreds: "12.05" adds 0
    // and then 5 times 10, giving 12050.
    scale /= 10;
    milli += (c - '0') * scale;
  }
  return value * PathStyle::kWidthScale + milli;
}

void AppendColour(std::string& text, const Rgba& colour) {
  text.push_back('#');
  const auto hex = [&text](std::uint8_t value) {
    text.push_back(kHexDigits[value >> 4]);
    text.push_back(kHexDigits[value & 0x0F]);
  };
  hex(colour.r);
  hex(colour.g);
  hex(colour.b);
  if (!colour.IsOpaque()) hex(colour.a);
}

void AppendWidth(std::string& text, std::int32_t milli) {
  std::array<char, 16> buffer{};
  auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), milli / PathStyle::kWidthScale);
  text.append(buffer.data(), end);
  std::int32_t fraction = milli % PathStyle::kWidthScale;
  if (fraction == 0) return;
  text.push_back('.');
  // Dividing by a falling scale keeps inner zeros and drops trailing ones: 2050 leaves 50, which
  // writes '0' then '5' for "2.05".
  for (std::int32_t scale = PathStyle::kWidthScale / 10; fraction > 0; scale /= 10) {
    text.push_back(static_cast<char>('0' + fraction / scale));
    fraction %= scale;
  }
}

}  // namespace

std::optional<PathStyle> Parse(std::span<const std::string_view> fields) {
  // The fourth field is optional, but when present it can only be the closed mark.
  if (fields.size() != 3 && fields.size() != 4) return std::nullopt;
  if (fields.size() == 4 && fields[3] != kClosed) return std::nullopt;
  std::optional<Rgba> stroke;
  std::optional<Rgba> fill;
  const std::optional<std::int64_t> width = ParseMilli(fields[1]);
  if (!ParseColour(fields[0], stroke) || !ParseColour(fields[2], fill) || !width) return std::nullopt;
  // The upper bound is tested before the cast, because a wide value cut to 32 bits could look
  // valid: 4294971.296 would turn into 4000.
  if (*width > PathStyle::kMaxWidth || !PathStyle::IsValidWidth(static_cast<std::int32_t>(*width))) {
    return std::nullopt;
  }
  PathStyle style;
  // Only the colour is replaced for "none"; the width given beside it is kept.
  style.stroke = stroke.value_or(kNoStroke);
  style.widthMilli = static_cast<std::int32_t>(*width);
  style.fill = fill;
  style.closed = fields.size() == 4;
  return style;
}

void Append(std::string& text, const PathStyle& style) {
  text.append(kKeyword);
  text.push_back(' ');
  // Only black with zero alpha is written as "none". Another transparent colour keeps its digits,
  // such as "#ff000000", so its channels are not lost.
  if (style.stroke == kNoStroke) {
    text.append(kNone);
  } else {
    AppendColour(text, style.stroke);
  }
  text.push_back(' ');
  AppendWidth(text, style.widthMilli);
  text.push_back(' ');
  // The test is whether a fill exists, not whether it paints, so a fully transparent fill is
  // written as a colour and reads back as a fill.
  if (style.fill) {
    AppendColour(text, *style.fill);
  } else {
    text.append(kNone);
  }
  if (style.closed) {
    text.push_back(' ');
    text.append(kClosed);
  }
  text.push_back('\n');
}

}  // namespace style_line
