#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/PathStyle.h"

// The "style" line that may precede a path block from version 3 of the .nmlf
// text on (docs/file-format.md): "style STROKE WIDTH FILL [closed]". Colours
// are "#rrggbb", "#rrggbbaa" (either case) or "none"; the width is a decimal
// of at most three fraction digits, 0 or 0.25 to 1000.
namespace style_line {

inline constexpr std::string_view kKeyword = "style";

// The style of the fields after the keyword, or none when they are not a
// style (a field malformed or out of range, one missing, one too many).
std::optional<PathStyle> Parse(std::span<const std::string_view> fields);

// The whole line with its line feed, in the canonical form: lower-case hex,
// alpha only where the colour is translucent, the width without trailing
// zeros. Only for a style whose width IsValidWidth.
void Append(std::string& text, const PathStyle& style);

}  // namespace style_line
