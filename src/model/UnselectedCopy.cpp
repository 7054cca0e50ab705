/*
 * Copies a drawing through each path's Unselected, keeping list order; empty input gives an empty
 * list.
 */
#include "model/UnselectedCopy.h"

std::vector<CBezierPath> UnselectedCopy(const std::vector<CBezierPath>& drawing) {
  std::vector<CBezierPath> copy;
  copy.reserve(drawing.size());
  for (const CBezierPath& path : drawing) copy.push_back(path.Unselected());
  return copy;
}
