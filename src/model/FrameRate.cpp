#include "model/FrameRate.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

constexpr std::int64_t kNanosPerSecond = 1'000'000'000;
// The broadcast rates run slower than the whole rate by this ratio.
constexpr std::int64_t kBroadcastNumerator = 1000;
constexpr std::int64_t kBroadcastDenominator = 1001;
// Beyond these a number cannot be a rate in range with a bounded denominator.
constexpr std::size_t kMaxIntegerDigits = 9;
constexpr std::size_t kMaxFractionDigits = 9;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<std::int64_t> Digits(std::string_view text, std::size_t maxDigits) {
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  std::int64_t value = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// Rounds a / b to the nearest whole number, halves up; a >= 0, b > 0.
std::int64_t RoundedQuotient(std::int64_t a, std::int64_t b) { return (2 * a + b) / (2 * b); }

std::optional<FrameRate> ParseDecimal(std::string_view text) {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return FrameRate::ParseFraction(text);
  const std::string_view fraction = text.substr(point + 1);
  const std::optional<std::int64_t> whole = Digits(text.substr(0, point), kMaxIntegerDigits);
  const std::optional<std::int64_t> digits = Digits(fraction, kMaxFractionDigits);
  if (!whole || !digits) return std::nullopt;
  std::int64_t scale = 1;
  for (std::size_t i = 0; i < fraction.size(); ++i) scale *= 10;
  if (*whole > FrameRate::kMaxFps) return std::nullopt;
  const std::int64_t typed = *whole * scale + *digits;
  if (*digits != 0) {
    // The whole rate whose broadcast rate lies nearest, and whether that
    // broadcast rate rounds to exactly what was typed.
    const std::int64_t base = RoundedQuotient(typed * kBroadcastDenominator, scale * kBroadcastNumerator);
    if (RoundedQuotient(base * kBroadcastNumerator * scale, kBroadcastDenominator) == typed)
      if (auto rate = FrameRate::Make(base * kBroadcastNumerator, kBroadcastDenominator)) return rate;
  }
  return FrameRate::Make(typed, scale);
}

}  // namespace

std::optional<FrameRate> FrameRate::Make(std::int64_t numerator, std::int64_t denominator) {
  if (denominator <= 0 || numerator < 0) return std::nullopt;
  static_assert(kMinFps == 1);
  // A denominator this large puts every numerator below kMaxFps, and the
  // product is then never formed.
  const bool aboveMax =
      denominator <= std::numeric_limits<std::int64_t>::max() / kMaxFps && numerator > kMaxFps * denominator;
  if (numerator < denominator || aboveMax) return std::nullopt;
  const std::int64_t divisor = std::gcd(numerator, denominator);
  numerator /= divisor;
  denominator /= divisor;
  if (denominator > kMaxDenominator) return std::nullopt;
  return FrameRate(static_cast<std::int32_t>(numerator), static_cast<std::int32_t>(denominator));
}

std::optional<FrameRate> FrameRate::ParseFraction(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) {
    const std::optional<std::int64_t> whole = Digits(text, kMaxIntegerDigits);
    return whole ? Whole(*whole) : std::nullopt;
  }
  const std::optional<std::int64_t> numerator = Digits(text.substr(0, slash), kMaxIntegerDigits);
  const std::optional<std::int64_t> denominator = Digits(text.substr(slash + 1), kMaxIntegerDigits);
  if (!numerator || !denominator) return std::nullopt;
  return Make(*numerator, *denominator);
}

std::optional<FrameRate> FrameRate::Parse(std::string_view text) {
  text = Trimmed(text);
  return text.find('/') == std::string_view::npos ? ParseDecimal(text) : ParseFraction(text);
}

std::string FrameRate::FractionText() const {
  std::string text = std::to_string(m_numerator);
  if (!IsWhole()) text += '/' + std::to_string(m_denominator);
  return text;
}

std::string FrameRate::DisplayText() const {
  if (IsWhole()) return std::to_string(m_numerator);
  // Three fraction digits without their trailing zeros, when that reads back
  // as this rate (the broadcast rates included).
  constexpr std::int64_t kScale = 1000;
  const std::int64_t scaled = RoundedQuotient(std::int64_t{m_numerator} * kScale, m_denominator);
  std::string fraction = std::to_string(kScale + scaled % kScale).substr(1);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string text = std::to_string(scaled / kScale);
  if (!fraction.empty()) text += '.' + fraction;
  if (Parse(text) == *this) return text;
  return FractionText();
}

std::int64_t FrameRate::FramesIn(std::chrono::nanoseconds elapsed) const {
  const std::int64_t nanos = std::max<std::int64_t>(0, elapsed.count());
  // Whole periods of m_denominator seconds (m_numerator frames each) apart
  // from the rest, so that no product overflows.
  const std::int64_t period = m_denominator * kNanosPerSecond;
  return nanos / period * m_numerator + nanos % period * m_numerator / period;
}

std::chrono::nanoseconds FrameRate::StartOf(std::int64_t frame) const {
  const std::int64_t periods = frame / m_numerator;
  const std::int64_t rest = frame % m_numerator;
  // Rounded up: at the time answered the frame has surely come.
  const std::int64_t restNanos = (rest * m_denominator * kNanosPerSecond + m_numerator - 1) / m_numerator;
  return std::chrono::nanoseconds{periods * m_denominator * kNanosPerSecond + restNanos};
}
