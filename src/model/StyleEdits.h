#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "model/CBezierPath.h"
#include "model/PathStyle.h"

// The style edits of the property pane as plain values: which fields one
// change sets, and what several paths' styles have in common.
namespace style_edits {

// The fields one change sets; the others stay as each path has them.
struct Edit {
  std::optional<Rgba> stroke;
  std::optional<std::int32_t> widthMilli;
  // A fill colour, or an empty fill to take the fill away.
  std::optional<std::optional<Rgba>> fill;
  std::optional<bool> closed;

  bool IsEmpty() const { return !stroke && !widthMilli && !fill && !closed; }
};

// Several paths' styles field by field: a field is empty where they
// disagree (mixed). Made from one style, nothing is mixed.
struct Summary {
  std::optional<Rgba> stroke;
  std::optional<std::int32_t> widthMilli;
  std::optional<std::optional<Rgba>> fill;
  std::optional<bool> closed;
  // How many paths it sums up; 0 for the style new paths take.
  std::int32_t pathCount = 0;

  friend bool operator==(const Summary&, const Summary&) = default;
};

PathStyle Applied(PathStyle style, const Edit& edit);
Summary Of(const PathStyle& style);
// The styles of paths[i] for every index given (valid, at least one).
Summary Summarize(const std::vector<CBezierPath>& paths, std::span<const std::int32_t> indices);

// The width in thousandths that a width typed in units stands for: 0 stays
// no stroke, anything else is rounded and kept within the widths allowed.
std::int32_t WidthFromUnits(double units);

}  // namespace style_edits
