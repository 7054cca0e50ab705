/*
 * Applies a partial style change to one style and reduces several styles to what they share.
 * Summarize starts from the first path's style and only ever empties fields.
 */
#include "model/StyleEdits.h"

#include <algorithm>
#include <cmath>

namespace style_edits {
namespace {

// Empties `field` when `value` differs from what it holds.
template <class T>
void Merge(std::optional<T>& field, const T& value) {
  // An emptied field stays empty: widths 4000, 2000, 4000 end as mixed, since the third finds
  // nothing to compare with.
  if (field && *field != value) field.reset();
}

}  // namespace

PathStyle Applied(PathStyle style, const Edit& edit) {
  if (edit.stroke) style.stroke = *edit.stroke;
  if (edit.widthMilli) style.widthMilli = *edit.widthMilli;
  // The outer optional says whether to change the fill; the inner one may be empty, which removes
  // it.
  if (edit.fill) style.fill = *edit.fill;
  if (edit.closed) style.closed = *edit.closed;
  return style;
}

Summary Of(const PathStyle& style) { return Summary{style.stroke, style.widthMilli, style.fill, style.closed, 0}; }

Summary Summarize(const std::vector<CBezierPath>& paths, std::span<const std::int32_t> indices) {
  if (indices.empty()) return {};
  Summary summary = Of(paths[static_cast<std::size_t>(indices.front())].m_style);
  for (const std::int32_t index : indices.subspan(1)) {
    const PathStyle& style = paths[static_cast<std::size_t>(index)].m_style;
    Merge(summary.stroke, style.stroke);
    Merge(summary.widthMilli, style.widthMilli);
    Merge(summary.fill, style.fill);
    Merge(summary.closed, style.closed);
  }
  summary.pathCount = static_cast<std::int32_t>(indices.size());
  return summary;
}

std::int32_t WidthFromUnits(double units) {
  if (!std::isfinite(units) || units <= 0.0) return 0;
  // Capping before the scaling keeps the product small enough for the cast to 32 bits.
  const double milli = std::round(std::min(units, static_cast<double>(PathStyle::kMaxWidth) / PathStyle::kWidthScale) *
                                  PathStyle::kWidthScale);
  // A positive width never becomes 0, which would mean no stroke: 0.1 gives 100 and is raised to
  // 250.
  return std::clamp(static_cast<std::int32_t>(milli), PathStyle::kMinWidth, PathStyle::kMaxWidth);
}

}  // namespace style_edits
