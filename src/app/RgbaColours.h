#pragma once

#include <QColor>
#include <QIcon>
#include <QSize>
#include <QString>
#include <optional>

#include "model/PathStyle.h"

// The drawing's colours among the toolkit's: conversions, their text and
// the little pictures that show them on buttons.
namespace rgba_colours {

QColor ToQColor(Rgba colour);
Rgba FromQColor(const QColor& colour);
// "#rrggbb" for an opaque colour, else "#rrggbbaa", in lower case.
QString Name(Rgba colour);
// The forms Name writes, either case; nothing for any other text.
std::optional<Rgba> Parse(const QString& text);
// A square of the colour, over a checkerboard where it lets one through.
QIcon Swatch(Rgba colour, QSize size);

}  // namespace rgba_colours
