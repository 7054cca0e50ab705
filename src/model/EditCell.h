#pragma once

#include <cstdint>

// The cell of the animation the tools edit: a row (0 is the top) and a frame.
struct EditCell {
  std::int32_t layer = 0;
  std::int32_t frame = 0;

  friend bool operator==(const EditCell&, const EditCell&) = default;
};
