#pragma once

#include <cstddef>
#include <functional>

// Work cut into shares that touch nothing in common, done at once: share 0
// on the calling thread, each other one on a thread of its own, or on the
// calling thread after share 0 when no thread can be had. Every share is
// done when Run returns; no thread outlives it.
namespace side_by_side {

void Run(std::size_t shares, const std::function<void(std::size_t)>& share);

}  // namespace side_by_side
