/*
 * Collects an element's painting properties from text and turns them into the model's path style.
 * Apply sets one property, and ApplyDeclarations splits a block into declarations and passes each
 * to Apply; later calls overwrite earlier ones, so the caller's order of calls decides precedence.
 * Paints, widths and opacities that cannot be parsed leave their field as it was. ForChild passes
 * the style down the tree and gathers group opacity on the way, and ToPathStyle finally folds all
 * opacities into the colours' alphas.
 */
#include "import/SvgStyle.h"

#include <QColor>

#include <algorithm>
#include <cmath>

#include "import/CSvgScanner.h"
#include "import/SvgLength.h"

namespace {

std::uint8_t Channel(double value) { return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0, 255.0))); }

int HexDigit(QChar c) {
  if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
  if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
  return -1;
}

std::optional<Rgba> HexColour(QStringView digits) {
  std::array<int, 8> d{};
  // Checked before the loop, since d has room for eight digits only.
  if (digits.size() > 8) return std::nullopt;
  for (qsizetype i = 0; i < digits.size(); ++i) {
    d[static_cast<std::size_t>(i)] = HexDigit(digits[i]);
    if (d[static_cast<std::size_t>(i)] < 0) return std::nullopt;
  }
  // A single digit stands for itself written twice: f is 15 * 17 = 255 and 8 is 136, the same as
  // 88.
  const auto doubled = [&](std::size_t i) { return static_cast<std::uint8_t>(d[i] * 17); };
  const auto pair = [&](std::size_t i) { return static_cast<std::uint8_t>(d[i] * 16 + d[i + 1]); };
  switch (digits.size()) {
    case 3:
      return Rgba{doubled(0), doubled(1), doubled(2), 255};
    case 4:
      return Rgba{doubled(0), doubled(1), doubled(2), doubled(3)};
    case 6:
      return Rgba{pair(0), pair(2), pair(4), 255};
    case 8:
      return Rgba{pair(0), pair(2), pair(4), pair(6)};
    default:
      return std::nullopt;
  }
}

// rgb(r, g, b) and rgba(r, g, b, a): numbers 0-255 or percentages, the
// alpha 0-1 or a percentage; commas or blanks between.
std::optional<Rgba> FunctionalColour(QStringView arguments) {
  CSvgScanner scanner(arguments);
  // The fourth value starts at 1, so a colour given without alpha is opaque.
  std::array<double, 4> values{1.0, 1.0, 1.0, 1.0};
  int count = 0;
  while (!scanner.AtEnd()) {
    // A fifth value is refused here, before it could be written past the end of the array.
    if (count == 4) return std::nullopt;
    double value = 0.0;
    if (!scanner.ReadNumber(value)) return std::nullopt;
    const bool percent = scanner.Peek() == u'%';
    if (percent) scanner.Advance();
    if (count < 3) value = percent ? value * 255.0 / 100.0 : value;
    if (count == 3) value = percent ? value / 100.0 : value;
    values[static_cast<std::size_t>(count++)] = value;
    scanner.SkipSeparator();
    // The slash form of CSS: "255 0 0 / 50%" gives an alpha of 0.5, stored as 128.
    if (scanner.Peek() == u'/') {
      scanner.Advance();
      scanner.SkipBlanks();
    }
  }
  if (count != 3 && count != 4) return std::nullopt;
  return Rgba{Channel(values[0]), Channel(values[1]), Channel(values[2]), Channel(values[3] * 255.0)};
}

// Takes a number or a percentage and clamps it, so 150% gives 1. Text left over after it makes the
// whole value invalid.
std::optional<double> Fraction(QStringView text) {
  CSvgScanner scanner(text);
  double value = 0.0;
  if (!scanner.ReadNumber(value)) return std::nullopt;
  if (scanner.Peek() == u'%') {
    scanner.Advance();
    value /= 100.0;
  }
  if (!scanner.AtEnd()) return std::nullopt;
  return std::clamp(value, 0.0, 1.0);
}

std::uint8_t ScaledAlpha(std::uint8_t alpha, double factor) { return Channel(alpha * factor); }

}  // namespace

SvgStyle SvgStyle::ForChild() const {
  SvgStyle child = *this;
  // The element's own opacity moves into the inherited product and is reset, so that it counts
  // once: a group at 0.5 inside another at 0.5 gives its shapes 0.25.
  child.inheritedOpacity = inheritedOpacity * opacity;
  child.opacity = 1.0;
  // A child starts out displayed even under a hidden parent, because display is not an inherited
  // property. Whoever walks the tree has to leave out the contents of a hidden element.
  child.displayed = true;
  return child;
}

std::optional<Rgba> SvgStyle::ParseColour(QStringView text) {
  const QStringView trimmed = text.trimmed();
  if (trimmed.startsWith(u'#')) return HexColour(trimmed.mid(1));
  for (const QStringView function : {QStringView(u"rgba("), QStringView(u"rgb(")}) {
    if (trimmed.startsWith(function, Qt::CaseInsensitive) && trimmed.endsWith(u')')) {
      return FunctionalColour(trimmed.mid(function.size(), trimmed.size() - function.size() - 1));
    }
  }
  // The colour names of SVG and CSS, "transparent" among them, are the toolkit's own.
  const QString name = trimmed.toString().toLower();
  if (name.isEmpty() || !QColor::isValidColor(name) || name.startsWith(u'#')) return std::nullopt;
  const QColor colour = QColor::fromString(name);
  return Rgba{static_cast<std::uint8_t>(colour.red()), static_cast<std::uint8_t>(colour.green()),
              static_cast<std::uint8_t>(colour.blue()), static_cast<std::uint8_t>(colour.alpha())};
}

// An empty result means the text is invalid, which differs from PaintKind::None: Apply then keeps
// the earlier paint instead of removing it.
std::optional<SvgStyle::Paint> SvgStyle::ParsePaint(QStringView text) {
  const QStringView trimmed = text.trimmed();
  if (trimmed.compare(u"none", Qt::CaseInsensitive) == 0) return Paint{PaintKind::None, {}};
  if (trimmed.startsWith(u"url(", Qt::CaseInsensitive)) {
    // A paint server, and perhaps a colour to use where it cannot be drawn.
    const qsizetype close = trimmed.indexOf(u')');
    if (close < 0) return std::nullopt;
    const QStringView fallback = trimmed.mid(close + 1).trimmed();
    if (fallback.isEmpty()) return Paint{PaintKind::Unsupported, {}};
    // The fallback may be any paint, "none" included, so "url(#g) red" gives red. Each call drops
    // one url(), which ends the recursion.
    return ParsePaint(fallback);
  }
  if (const std::optional<Rgba> colour = ParseColour(trimmed)) return Paint{PaintKind::Colour, *colour};
  return std::nullopt;
}

void SvgStyle::Apply(QStringView name, QStringView value, const SvgStyle& parent) {
  const QStringView text = value.trimmed();
  const bool inherit = text == u"inherit";
  if (name == u"fill" || name == u"stroke") {
    Paint& paint = name == u"fill" ? fill : stroke;
    if (inherit) {
      paint = name == u"fill" ? parent.fill : parent.stroke;
    } else if (const std::optional<Paint> parsed = ParsePaint(text)) {
      paint = *parsed;
    }
  } else if (name == u"stroke-width") {
    double width = 0.0;
    if (inherit) {
      strokeWidth = parent.strokeWidth;
    } else if (svg_length::Parse(text, 0.0, width) && width >= 0.0) {
      strokeWidth = width;
    }
  } else if (name == u"fill-opacity" || name == u"stroke-opacity" || name == u"opacity") {
    double& target = name == u"fill-opacity" ? fillOpacity : (name == u"stroke-opacity" ? strokeOpacity : opacity);
    // Has to pick the same property as target above, or "inherit" would copy one opacity into
    // another.
    const double inherited = name == u"fill-opacity"
                                 ? parent.fillOpacity
                                 : (name == u"stroke-opacity" ? parent.strokeOpacity : parent.opacity);
    if (inherit) {
      target = inherited;
    } else if (const std::optional<double> fraction = Fraction(text)) {
      target = *fraction;
    }
  } else if (name == u"display") {
    displayed = text != u"none";
  }
}

void SvgStyle::ApplyDeclarations(QStringView declarations, const SvgStyle& parent) {
  for (const QStringView declaration : declarations.split(u';')) {
    const qsizetype colon = declaration.indexOf(u':');
    // Skips pieces without a colon, such as the empty one after a final semicolon.
    if (colon < 0) continue;
    // Only the first colon separates name from value, so later ones stay in the value.
    QStringView value = declaration.mid(colon + 1).trimmed();
    // Importance changes nothing among declarations of a single block.
    if (value.endsWith(u"!important")) value = value.chopped(10).trimmed();
    Apply(declaration.left(colon).trimmed(), value, parent);
  }
}

PathStyle SvgStyle::ToPathStyle(double widthScale, bool closed) const {
  PathStyle style;
  style.closed = closed;
  // Applies to fill and stroke alike, on top of their own opacities. With 0.5 here and a fill
  // opacity of 0.5, an alpha of 255 becomes 63.75 and is stored as 64.
  const double alpha = opacity * inheritedOpacity;
  // Cleared first, so that no paint and an unsupported one both end without a fill.
  style.fill.reset();
  if (fill.kind == PaintKind::Colour) {
    Rgba colour = fill.colour;
    colour.a = ScaledAlpha(colour.a, fillOpacity * alpha);
    style.fill = colour;
  }
  // A width of 0 stands for no stroke and remains unless there is a colour and a usable width.
  style.widthMilli = 0;
  const double width = strokeWidth * widthScale * PathStyle::kWidthScale;
  // The product may overflow to infinity for extreme transforms; such a stroke is left out.
  if (stroke.kind == PaintKind::Colour && width > 0.0 && std::isfinite(width)) {
    style.stroke = stroke.colour;
    style.stroke.a = ScaledAlpha(stroke.colour.a, strokeOpacity * alpha);
    // Clamped as a double before the cast, which could not hold a huge width. A very thin stroke
    // is raised to kMinWidth and does not round away to 0.
    style.widthMilli = static_cast<std::int32_t>(std::clamp(
        std::round(width), static_cast<double>(PathStyle::kMinWidth), static_cast<double>(PathStyle::kMaxWidth)));
  }
  return style;
}
