/*
 * Works out pane sizes as plain integers in two steps. The ideals functions propose sizes from the
 * frame's extent, and FitPaneSizes cuts one splitter's proposals down to the pixels at hand.
 * Proposals may be negative or exceed the space until they are fitted.
 */
#include "app/PaneLayout.h"

#include <algorithm>

namespace pane_layout {
namespace {

// Multiplies first, since 10 / 45 alone is 0 in integers; a height of 900 gives 200.
int PropertyRowHeight(int height) { return height * kPropertyRowNumerator / kPropertyRowDenominator; }

}  // namespace

Ideals CreationIdeals(int width, int height) {
  Ideals ideals;
  ideals.mainColumn0 = width - kRightColumnWidth;
  ideals.centerRows = {kTimelineHeight, height - kCanvasHeightReserve, kLowerPaneHeight};
  const int row = PropertyRowHeight(height);
  ideals.propertyRows = {row, row, row, row};
  return ideals;
}

std::optional<Ideals> ResizeIdeals(SizeType type, int cx, int cy, bool& firstRestoreSeen) {
  if (cx <= kMinimumResizeExtent || cy <= kMinimumResizeExtent) return std::nullopt;
  switch (type) {
    case SizeType::Restored:
      if (!firstRestoreSeen) {
        firstRestoreSeen = true;
        return std::nullopt;
      }
      break;
    case SizeType::Maximized:
      break;
    case SizeType::Minimized:
    case SizeType::MaxShow:
    case SizeType::MaxHide:
      return std::nullopt;
  }
  Ideals ideals;
  ideals.mainColumn0 = cx - kRightColumnWidth;
  ideals.centerRows = {kTimelineHeight, cy - kResizeCanvasReserve, kResizeLowerPaneHeight};
  const int row = PropertyRowHeight(cy);
  // The fourth row keeps no computed height: it takes what is left.
  ideals.propertyRows = {row, row, row, 0};
  return ideals;
}

std::vector<int> FitPaneSizes(std::span<const int> ideals, int available) {
  std::vector<int> sizes;
  if (ideals.empty()) return sizes;
  int remaining = std::max(available, 0);
  for (std::size_t i = 0; i + 1 < ideals.size(); ++i) {
    // `remaining` never drops below zero, which keeps the clamp's bounds in order. Ideals of 150,
    // 450 and 200 in 500 pixels become 150, 350 and 0.
    const int size = std::clamp(ideals[i], 0, remaining);
    sizes.push_back(size);
    remaining -= size;
  }
  sizes.push_back(remaining);
  return sizes;
}

}  // namespace pane_layout
