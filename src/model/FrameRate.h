#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Frames per second as an exact fraction, so that the broadcast rates
// (24000/1001 and its kin) keep their pace over any length of playback and
// reach a movie file unrounded. Always reduced, with a positive denominator,
// between kMinFps and kMaxFps; a default rate is 24.
class FrameRate {
 public:
  static constexpr std::int64_t kMinFps = 1;
  static constexpr std::int64_t kMaxFps = 120;
  static constexpr std::int64_t kDefaultFps = 24;
  // Enough for the 1001 of the broadcast rates and for three fraction digits.
  static constexpr std::int64_t kMaxDenominator = 1001;

  constexpr FrameRate() = default;

  // numerator / denominator reduced; none when the denominator is not
  // positive, the rate lies outside kMinFps to kMaxFps or its reduced
  // denominator exceeds kMaxDenominator.
  static std::optional<FrameRate> Make(std::int64_t numerator, std::int64_t denominator);
  static std::optional<FrameRate> Whole(std::int64_t fps) { return Make(fps, 1); }
  // "N" or "N/D" in unsigned decimal digits, as a file and ffmpeg write it.
  static std::optional<FrameRate> ParseFraction(std::string_view text);
  // What a user types: a fraction as above, or a decimal such as "12.5". A
  // decimal that is a whole rate times 1000/1001 rounded to the digits given
  // ("23.976", "29.97", "59.94") means that broadcast rate; any other
  // decimal is taken exactly. Blanks around the text are ignored.
  static std::optional<FrameRate> Parse(std::string_view text);

  std::int32_t Numerator() const { return m_numerator; }
  std::int32_t Denominator() const { return m_denominator; }
  bool IsWhole() const { return m_denominator == 1; }
  double PerSecond() const { return static_cast<double>(m_numerator) / m_denominator; }
  // The nearest whole rate, for the places that count in whole frames per second.
  std::int32_t Rounded() const { return (2 * m_numerator + m_denominator) / (2 * m_denominator); }

  // "24" or "24000/1001": the form ParseFraction reads.
  std::string FractionText() const;
  // The form a user reads: "24", "12.5", "23.976", "29.97"; a fraction where
  // no short decimal gives the rate back exactly.
  std::string DisplayText() const;

  // How many frames have fallen due (the first at time 0 not counted) after
  // elapsed, and when frame falls due; exact, and free of overflow for any
  // time a steady clock can hold.
  std::int64_t FramesIn(std::chrono::nanoseconds elapsed) const;
  std::chrono::nanoseconds StartOf(std::int64_t frame) const;

  friend bool operator==(const FrameRate&, const FrameRate&) = default;

 private:
  constexpr FrameRate(std::int32_t numerator, std::int32_t denominator)
      : m_numerator(numerator), m_denominator(denominator) {}

  std::int32_t m_numerator = kDefaultFps;
  std::int32_t m_denominator = 1;
};
