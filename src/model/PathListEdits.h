#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/CBezierPath.h"

// Removing and inserting several paths of a drawing in one pass, so that
// the cost is one move of the paths after the first index touched, however
// many paths take part.
namespace path_list {

// Removes the paths at the given indices (ascending, each below the size).
void EraseAt(std::vector<CBezierPath>& paths, std::span<const std::int32_t> indices);

// Inserts items so that item k ends at indices[k] (ascending, each at most
// the final size less one).
void InsertAt(std::vector<CBezierPath>& paths, std::span<const std::int32_t> indices,
              std::span<const CBezierPath> items);

}  // namespace path_list
