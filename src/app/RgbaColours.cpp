/*
 * Converts colours between the model's four bytes, the toolkit's type and hexadecimal text, and
 * paints them as button pictures. Name and Parse are a pair: what one writes, the other reads back
 * unchanged.
 */
#include "app/RgbaColours.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cctype>

namespace rgba_colours {
namespace {

constexpr int kHexDigitsOpaque = 6;
constexpr int kHexDigitsWithAlpha = 8;
constexpr int kHexBase = 16;
constexpr int kCheckerCells = 4;
const QColor kCheckerLight(255, 255, 255);
const QColor kCheckerDark(204, 204, 204);
const QColor kSwatchFrame(96, 96, 96);

}  // namespace

QColor ToQColor(Rgba colour) { return QColor(colour.r, colour.g, colour.b, colour.a); }

Rgba FromQColor(const QColor& colour) {
  // Brings a colour held in another model, such as HSV, to RGB before its channels are read.
  const QColor rgb = colour.toRgb();
  return Rgba{static_cast<std::uint8_t>(rgb.red()), static_cast<std::uint8_t>(rgb.green()),
              static_cast<std::uint8_t>(rgb.blue()), static_cast<std::uint8_t>(rgb.alpha())};
}

QString Name(Rgba colour) {
  // Padding to two digits keeps the length fixed, which Parse relies on: a channel of 5 becomes
  // "05".
  QString text = QStringLiteral("#%1%2%3")
                     .arg(colour.r, 2, kHexBase, QLatin1Char('0'))
                     .arg(colour.g, 2, kHexBase, QLatin1Char('0'))
                     .arg(colour.b, 2, kHexBase, QLatin1Char('0'));
  if (!colour.IsOpaque()) text += QStringLiteral("%1").arg(colour.a, 2, kHexBase, QLatin1Char('0'));
  return text;
}

std::optional<Rgba> Parse(const QString& text) {
  if (!text.startsWith(QLatin1Char('#'))) return std::nullopt;
  const QString digits = text.mid(1);
  if (digits.size() != kHexDigitsOpaque && digits.size() != kHexDigitsWithAlpha) return std::nullopt;
  for (const QChar c : digits) {
    // Characters beyond ASCII are refused before the narrowing to one byte. Only hex digits get
    // past this loop, so the conversion below needs no error check.
    if (c.unicode() > 0x7f || std::isxdigit(static_cast<unsigned char>(c.toLatin1())) == 0) return std::nullopt;
  }
  const auto channel = [&digits](int index) {
    return static_cast<std::uint8_t>(digits.mid(index * 2, 2).toUInt(nullptr, kHexBase));
  };
  // "#ff800040" gives 255, 128, 0 and alpha 64; without the last pair alpha stays 255.
  Rgba colour{channel(0), channel(1), channel(2), 255};
  if (digits.size() == kHexDigitsWithAlpha) colour.a = channel(3);
  return colour;
}

QIcon Swatch(Rgba colour, QSize size) {
  QPixmap picture(size);
  picture.fill(kCheckerLight);
  QPainter painter(&picture);
  // At least 1, or a width under 4 would give steps of 0 and loops that never end.
  const int cell = std::max(1, size.width() / kCheckerCells);
  for (int y = 0; y < size.height(); y += cell) {
    // Even rows start one cell in, odd rows at the edge: with cells of 4 in a width of 16, dark
    // cells begin at 4 and 12, then at 0 and 8.
    for (int x = (y / cell) % 2 == 0 ? cell : 0; x < size.width(); x += 2 * cell) {
      painter.fillRect(x, y, cell, cell, kCheckerDark);
    }
  }
  painter.fillRect(picture.rect(), ToQColor(colour));
  painter.setPen(kSwatchFrame);
  // The outline reaches one pixel beyond the rectangle's width and height, hence the shrinking by
  // one.
  painter.drawRect(picture.rect().adjusted(0, 0, -1, -1));
  painter.end();
  return QIcon(picture);
}

}  // namespace rgba_colours
