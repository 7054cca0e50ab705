/*
 * Reads a length as a number with an optional unit and converts it to user units through a table
 * of factors, a percentage being taken of the base the caller passes.
 */
#include "import/SvgLength.h"

#include <cmath>

#include "import/CSvgScanner.h"

namespace svg_length {
namespace {

bool UnitFactor(QStringView unit, double percentBase, double& factor) {
  struct Unit {
    const char16_t* name;
    double factor;
  };
  static constexpr Unit kUnits[] = {
      {u"", 1.0},
      {u"px", 1.0},
      {u"in", kPixelsPerInch},
      {u"cm", kPixelsPerInch / 2.54},
      {u"mm", kPixelsPerInch / 25.4},
      {u"pt", kPixelsPerInch / 72.0},
      {u"pc", kPixelsPerInch / 6.0},
      {u"em", kFontSize},
      {u"ex", kFontSize / 2.0},
  };
  for (const Unit& known : kUnits) {
    // Case is ignored, so 2IN is 2 * 96 = 192.
    if (unit.compare(QStringView(known.name), Qt::CaseInsensitive) == 0) {
      factor = known.factor;
      return true;
    }
  }
  if (unit == u"%") {
    factor = percentBase / 100.0;
    return true;
  }
  return false;
}

}  // namespace

bool Parse(QStringView text, double percentBase, double& value) {
  CSvgScanner scanner(text);
  double number = 0.0;
  if (!scanner.ReadNumber(number)) return false;
  // All that follows the number counts as the unit, so trailing text fails as an unknown one.
  QStringView unit = scanner.Rest().trimmed();
  double factor = 1.0;
  if (!UnitFactor(unit, percentBase, factor)) return false;
  const double result = number * factor;
  // A finite number may still overflow when multiplied; value is then left untouched.
  if (!std::isfinite(result)) return false;
  value = result;
  return true;
}

}  // namespace svg_length
