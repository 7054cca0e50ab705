/*
 * Formats a scale factor as a percentage within a text from the string table.
 */
#include "app/ZoomText.h"

#include <cmath>

#include "app/CStringTable.h"

namespace zoom_text {

QString Percent(double scale) {
  const double percent = scale * 100.0;
  constexpr int kSignificantDigits = 3;
  // Tests the rounded value: 0.996 shows as 100, while 0.994 shows as 99.4.
  const QString number = std::round(percent) >= 100.0
                             ? QString::number(static_cast<long long>(std::llround(percent)))
                             : QString::number(percent, 'g', kSignificantDigits);
  return CStringTable::Load(IDS_INDICATOR_ZOOM).arg(number);
}

}  // namespace zoom_text
