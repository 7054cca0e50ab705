#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/CBezierPath.h"

// The drawings shown under and beside the edited one (the other layers at the
// frame shown), and a number that changes whenever any of them may have
// changed, so that a painter may keep what it made of them.
struct CanvasBackdrop {
  std::span<const std::vector<CBezierPath>* const> drawings;
  std::uint64_t revision = 0;
};
