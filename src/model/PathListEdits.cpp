/*
 * Edits the list in place with a read and a write position. Erasing closes gaps walking forwards,
 * inserting opens them walking backwards, and both rely on ascending indices.
 */
#include "model/PathListEdits.h"

#include <cstddef>

namespace path_list {

void EraseAt(std::vector<CBezierPath>& paths, std::span<const std::int32_t> indices) {
  if (indices.empty()) return;
  std::size_t write = static_cast<std::size_t>(indices.front());
  std::size_t next = 0;
  // Erasing 1 and 3 from A B C D E moves C to 1 and E to 2, then cuts the list to three.
  for (std::size_t read = write; read < paths.size(); ++read) {
    if (next < indices.size() && static_cast<std::size_t>(indices[next]) == read) {
      ++next;
      continue;
    }
    if (write != read) paths[write] = std::move(paths[read]);
    ++write;
  }
  paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(write), paths.end());
}

void InsertAt(std::vector<CBezierPath>& paths, std::span<const std::int32_t> indices,
              std::span<const CBezierPath> items) {
  if (items.empty()) return;
  const std::size_t oldSize = paths.size();
  const std::size_t newSize = oldSize + items.size();
  paths.reserve(newSize);
  // Appended at the end first, then every path from the first index on is
  // moved to its final place, walking back from the end.
  for (std::size_t k = 0; k < items.size(); ++k) paths.push_back(CBezierPath::FromPoints({}));
  std::size_t read = oldSize;
  std::size_t item = items.size();
  // Putting X and Y at 1 and 3 in A B C writes C, Y, B, X from the end. Going backwards, no path
  // is overwritten before it has moved.
  for (std::size_t write = newSize; write-- > static_cast<std::size_t>(indices.front());) {
    if (item > 0 && static_cast<std::size_t>(indices[item - 1]) == write) {
      --item;
      paths[write] = items[item];
    } else {
      --read;
      paths[write] = std::move(paths[read]);
    }
  }
}

}  // namespace path_list
