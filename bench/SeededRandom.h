#pragma once

#include <cstdint>

// A small random source whose sequence is fixed by its seed on every
// compiler and library (SplitMix64), so every run and every machine draws the
// same scenes. The standard distributions do not promise that.
class SeededRandom {
 public:
  explicit SeededRandom(std::uint64_t seed) : m_state(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // A whole number in [low, high]; the slight bias of the modulo does not
  // matter for a scene.
  std::int32_t Between(std::int32_t low, std::int32_t high) {
    const auto span = static_cast<std::uint64_t>(std::int64_t{high} - low + 1);
    return static_cast<std::int32_t>(low + static_cast<std::int64_t>(Next() % span));
  }

  // True about once in `every` draws.
  bool OneIn(std::int32_t every) { return Between(1, every) == 1; }

 private:
  std::uint64_t m_state;
};
