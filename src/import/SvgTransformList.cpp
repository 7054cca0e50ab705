/*
 * Turns the text of an SVG transform list into one QTransform and measures how far a matrix can
 * stretch a length. Parse takes a word from the scanner, has ReadArguments collect the numbers
 * after it and Entry make a matrix of both, and multiplies that into a running product. The
 * caller's transform is written only once the whole text has been read and the product is finite.
 */
#include "import/SvgTransformList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "import/CSvgScanner.h"

namespace svg_transform_list {
namespace {

constexpr int kMostArguments = 6;

// The numbers between the parentheses; false unless there are between
// `fewest` and `most` of them.
bool ReadArguments(CSvgScanner& scanner, std::array<double, kMostArguments>& values, int& count) {
  scanner.SkipBlanks();
  if (scanner.Peek() != u'(') return false;
  scanner.Advance();
  count = 0;
  scanner.SkipBlanks();
  while (scanner.Peek() != u')') {
    // The count is tested first, so a seventh number is refused before it could be stored past the
    // end of the array.
    if (count == kMostArguments || !scanner.ReadNumber(values[static_cast<std::size_t>(count)])) return false;
    ++count;
    scanner.SkipSeparator();
  }
  scanner.Advance();
  return true;
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The count is part of each match, so a known name with the wrong number of values, such as rotate
// with two, ends in the final false.
bool Entry(QStringView name, const std::array<double, kMostArguments>& v, int count, QTransform& entry) {
  if (name == u"matrix" && count == 6) {
    entry = QTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
  } else if (name == u"translate" && (count == 1 || count == 2)) {
    entry = QTransform::fromTranslate(v[0], count == 2 ? v[1] : 0.0);
  } else if (name == u"scale" && (count == 1 || count == 2)) {
    entry = QTransform::fromScale(v[0], count == 2 ? v[1] : v[0]);
  } else if (name == u"rotate" && (count == 1 || count == 3)) {
    const double a = Radians(v[0]);
    const QTransform rotation(std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0.0, 0.0);
    if (count == 1) {
      entry = rotation;
    } else {
      // The leftmost factor acts first: centre to origin, turn, then back. With rotate(90 10 0)
      // the point (20, 0) goes to (10, 0), (0, 10) and lastly (10, 10).
      entry = QTransform::fromTranslate(-v[1], -v[2]) * rotation * QTransform::fromTranslate(v[1], v[2]);
    }
  } else if (name == u"skewX" && count == 1) {
    entry = QTransform(1.0, 0.0, std::tan(Radians(v[0])), 1.0, 0.0, 0.0);
  } else if (name == u"skewY" && count == 1) {
    entry = QTransform(1.0, std::tan(Radians(v[0])), 0.0, 1.0, 0.0, 0.0);
  } else {
    return false;
  }
  return true;
}

bool IsFinite(const QTransform& t) {
  for (const double v : {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy()}) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

}  // namespace

bool Parse(QStringView text, QTransform& transform) {
  CSvgScanner scanner(text);
  QTransform result;
  while (!scanner.AtEnd()) {
    const QStringView name = scanner.ReadWord();
    std::array<double, kMostArguments> values{};
    int count = 0;
    QTransform entry;
    if (name.isEmpty() || !ReadArguments(scanner, values, count) || !Entry(name, values, count, entry)) return false;
    // The new entry goes on the left and so acts before those already read: "translate(10)
    // scale(2)" takes x = 1 to 2 and then to 12.
    result = entry * result;
    scanner.SkipSeparator();
  }
  if (!IsFinite(result)) return false;
  transform = result;
  return true;
}

double LargestScale(const QTransform& t) {
  // The largest singular value of the linear part.
  const double a = t.m11();
  const double b = t.m12();
  const double c = t.m21();
  const double d = t.m22();
  const double sum = (a * a + b * b + c * c + d * d) / 2.0;
  const double det = a * d - b * c;
  // Rounding can push the difference just below zero when both singular values are equal, and the
  // root would then be NaN. Scaling by 3 and 2 gives sum 6.5, det 6, root 2.5 and the answer 3.
  const double root = std::sqrt(std::max(0.0, sum * sum - det * det));
  return std::sqrt(sum + root);
}

}  // namespace svg_transform_list
