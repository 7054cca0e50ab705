#pragma once

#include <cstdint>

// A rectangle given by its edges. It is not normalised: right may lie left of
// left and bottom above top; users that need a proper rectangle order them.
struct CRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;

  friend constexpr bool operator==(const CRect&, const CRect&) = default;
  constexpr std::int32_t Width() const { return right - left; }
  constexpr std::int32_t Height() const { return bottom - top; }
};
