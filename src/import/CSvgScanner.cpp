#include "import/CSvgScanner.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }
bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'-'; }

// Long enough for any number a program writes; a longer one is refused, so
// that a hostile run of digits costs no more than this.
constexpr std::size_t kMaxNumberChars = 64;

}  // namespace

void CSvgScanner::SkipBlanks() {
  while (IsBlank(Peek())) ++m_pos;
}

void CSvgScanner::SkipSeparator() {
  SkipBlanks();
  if (Peek() == u',') {
    ++m_pos;
    SkipBlanks();
  }
}

bool CSvgScanner::AtEnd() {
  SkipBlanks();
  return m_pos >= static_cast<std::size_t>(m_text.size());
}

bool CSvgScanner::AtNumber() {
  SkipBlanks();
  const QChar c = Peek();
  return IsDigit(c) || c == u'.' || c == u'-' || c == u'+';
}

bool CSvgScanner::ReadNumber(double& value) {
  SkipBlanks();
  const std::size_t start = m_pos;
  std::size_t at = m_pos;
  const auto charAt = [this](std::size_t i) {
    return i < static_cast<std::size_t>(m_text.size()) ? m_text[i] : QChar();
  };
  if (charAt(at) == u'-' || charAt(at) == u'+') ++at;
  std::size_t digits = 0;
  while (IsDigit(charAt(at))) ++at, ++digits;
  if (charAt(at) == u'.') {
    ++at;
    while (IsDigit(charAt(at))) ++at, ++digits;
  }
  if (digits == 0) return false;
  // An exponent only counts when digits follow, so that "2em" stays 2 and a unit.
  if (charAt(at) == u'e' || charAt(at) == u'E') {
    std::size_t exponent = at + 1;
    if (charAt(exponent) == u'-' || charAt(exponent) == u'+') ++exponent;
    if (IsDigit(charAt(exponent))) {
      at = exponent;
      while (IsDigit(charAt(at))) ++at;
    }
  }
  if (at - start > kMaxNumberChars) return false;
  std::array<char, kMaxNumberChars> chars{};
  std::size_t length = 0;
  for (std::size_t i = start; i < at; ++i) {
    const char c = static_cast<char>(m_text[i].unicode());
    // from_chars takes no plus sign.
    if (c == '+' && i == start) continue;
    chars[length++] = c;
  }
  double parsed = 0.0;
  const auto [end, error] = std::from_chars(chars.data(), chars.data() + length, parsed);
  // Too small to tell from zero (a negative exponent) is zero; too large is refused.
  if (error == std::errc::result_out_of_range) {
    const std::string_view text(chars.data(), length);
    if (text.find("e-") == std::string_view::npos && text.find("E-") == std::string_view::npos) return false;
    parsed = 0.0;
  } else if (error != std::errc() || end != chars.data() + length || !std::isfinite(parsed)) {
    return false;
  }
  value = parsed;
  m_pos = at;
  return true;
}

bool CSvgScanner::ReadFlag(bool& flag) {
  SkipBlanks();
  const QChar c = Peek();
  if (c != u'0' && c != u'1') return false;
  flag = c == u'1';
  ++m_pos;
  return true;
}

QStringView CSvgScanner::ReadWord() {
  SkipBlanks();
  const std::size_t start = m_pos;
  while (IsLetter(Peek())) ++m_pos;
  return m_text.mid(static_cast<qsizetype>(start), static_cast<qsizetype>(m_pos - start));
}
