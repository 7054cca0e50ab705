/*
 * Folds points into optional integer rectangles, where an absent one means no points, and widens
 * such a rectangle to fractional bounds for the stroke.
 */
#include "canvas/picture/DrawingBounds.h"

#include <algorithm>

#include "canvas/CanvasStyle.h"

namespace drawing_bounds {

std::optional<CRect> United(const std::optional<CRect>& a, const std::optional<CRect>& b) {
  if (!a) return b;
  if (!b) return a;
  return CRect{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
               std::max(a->bottom, b->bottom)};
}

std::optional<CRect> Of(std::span<const CBezierPath> paths) {
  std::optional<CRect> bounds;
  for (const CBezierPath& path : paths) {
    for (const CPoint p : path.m_points) {
      // The first point seeds all four edges; starting from a zero rectangle would wrongly pull
      // the origin into the bounds.
      if (!bounds) {
        bounds = CRect{p.x, p.y, p.x, p.y};
        continue;
      }
      bounds->left = std::min(bounds->left, p.x);
      bounds->top = std::min(bounds->top, p.y);
      bounds->right = std::max(bounds->right, p.x);
      bounds->bottom = std::max(bounds->bottom, p.y);
    }
  }
  return bounds;
}

CViewTransform::Area Painted(const CRect& bounds) {
  // Dividing by 2.0 keeps the half: a width of 1 gives 0.5.
  const double half = canvas_style::kCurveWidth / 2.0;
  return CViewTransform::Area{bounds.left - half, bounds.top - half, bounds.right + half, bounds.bottom + half};
}

}  // namespace drawing_bounds
