/*
 * Converts dialog units to pixels: BaseUnitsOf measures the font, and MapDialogRect scales the
 * four edges of a rectangle by that measure through MulDiv.
 */
#include "app/DialogUnits.h"

#include <QFontMetrics>
#include <cstdint>
#include <cstdlib>

namespace dialog_units {

DialogBaseUnits BaseUnitsOf(const QFontMetrics& metrics) {
  const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // Dividing by 26 gives twice the average width, so adding 1 and halving rounds it: 390 pixels
  // give 15, then 8 for an average of 7.5.
  return {(letters / 26 + 1) / 2, metrics.height()};
}

int MulDiv(int a, int b, int c) {
  // A zero divisor gives -1, which a caller cannot tell from a true result of -1.
  if (c == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  const std::int64_t half = std::llabs(c) / 2;
  const bool negative = (product < 0) != (c < 0);
  // Rounding works on magnitudes and the sign is put back afterwards: -5 * 1 / 2 becomes (5 + 1) /
  // 2 = 3, then -3.
  const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

QRect MapDialogRect(const QRect& units, DialogBaseUnits base) {
  // Edges are converted, not sizes, so that adjacent controls stay adjacent.
  const int left = MulDiv(units.x(), base.cx, 4);
  const int top = MulDiv(units.y(), base.cy, 8);
  const int right = MulDiv(units.x() + units.width(), base.cx, 4);
  const int bottom = MulDiv(units.y() + units.height(), base.cy, 8);
  return {left, top, right - left, bottom - top};
}

}  // namespace dialog_units
