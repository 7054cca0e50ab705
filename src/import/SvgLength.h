#pragma once

#include <QStringView>

// SVG lengths: a number and an optional unit, in user units (CSS pixels,
// 96 to the inch).
namespace svg_length {

inline constexpr double kPixelsPerInch = 96.0;
// The font size em and ex stand for: the usual default, there being no text.
inline constexpr double kFontSize = 16.0;

// A length; a percentage is of `percentBase`. False for text that is no
// length (an unknown unit, no number, anything after it).
bool Parse(QStringView text, double percentBase, double& value);

}  // namespace svg_length
