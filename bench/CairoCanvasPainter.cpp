/*
 * Paints the background, then every curve, then the current path's handles, on a context the
 * caller supplies and gets back with its settings changed. A path's points run anchor, control,
 * control, anchor, so anchors sit at multiples of 3 and the loops step by 3. The helpers rely on
 * the antialiasing, caps, joins and colour that PaintCanvasWithCairo sets before calling them.
 */
#include "CairoCanvasPainter.h"

#include <vector>

#include "canvas/CanvasStyle.h"

namespace {

using canvas_style::kAnchorOffset;
using canvas_style::kAnchorSide;
using canvas_style::kControlOffset;
using canvas_style::kControlSide;

void SetWhite(cairo_t* cr) { cairo_set_source_rgb(cr, 1.0, 1.0, 1.0); }
void SetBlack(cairo_t* cr) { cairo_set_source_rgb(cr, 0.0, 0.0, 0.0); }
void SetGreen(cairo_t* cr) { cairo_set_source_rgb(cr, 0.0, 1.0, 0.0); }

void StrokeCurve(cairo_t* cr, const CBezierPath& path) {
  const auto& p = path.m_points;
  // Fewer than four points make no segment.
  if (p.size() < 4) return;
  cairo_move_to(cr, p[0].x, p[0].y);
  // Each segment starts where the last one ended, so one move_to is enough: 7 points give two
  // curves, at i = 0 and i = 3.
  for (std::size_t i = 0; i + 3 < p.size(); i += 3) {
    cairo_curve_to(cr, p[i + 1].x, p[i + 1].y, p[i + 2].x, p[i + 2].y, p[i + 3].x, p[i + 3].y);
  }
  cairo_stroke(cr);
}

// Only adds to Cairo's current path; the caller fills or strokes it. `offset` is the distance from
// the point back to the square's top left corner.
void AddSquare(cairo_t* cr, CPoint p, double offset, double side) {
  cairo_rectangle(cr, p.x - offset, p.y - offset, side, side);
}

// One flag per point, so a long selection costs one pass rather than a
// search per anchor.
std::vector<bool> SelectionMask(const CBezierPath& path) {
  std::vector<bool> mask(path.m_points.size(), false);
  for (const std::int32_t i : path.m_selected) {
    // Indexes outside the path are skipped, and a repeated one sets the same flag again.
    if (i >= 0 && static_cast<std::size_t>(i) < mask.size()) mask[static_cast<std::size_t>(i)] = true;
  }
  return mask;
}

// Batched the way the Qt painter batches: all filled squares in one fill,
// all outlines and tangent lines in one stroke (Cairo never joins separate
// sub-paths, so the picture is the same as one call each).
void DrawHandles(cairo_t* cr, const CBezierPath& path) {
  const auto& p = path.m_points;
  const auto count = static_cast<std::int32_t>(p.size());
  const std::vector<bool> selected = SelectionMask(path);
  SetGreen(cr);
  bool anyFilled = false;
  // Only flags at multiples of 3 are read, so a selected control point does not change how its
  // square is drawn.
  for (std::int32_t i = 0; i < count; i += 3) {
    if (selected[static_cast<std::size_t>(i)]) {
      AddSquare(cr, p[i], kAnchorOffset, kAnchorSide);
      anyFilled = true;
    }
  }
  // Filling also empties Cairo's current path, so the stroke below does not outline the selected
  // squares again.
  if (anyFilled) cairo_fill(cr);

  cairo_set_line_width(cr, canvas_style::kHandleLineWidth);
  for (std::int32_t i = 0; i < count; i += 3) {
    if (!selected[static_cast<std::size_t>(i)]) AddSquare(cr, p[i], kAnchorOffset, kAnchorSide);
  }
  // With 7 points, i = 0 and i = 3 give the controls 1, 2, 4 and 5; i = 6 is the last anchor and
  // has none after it.
  for (std::int32_t i = 0; i + 2 < count; i += 3) {
    AddSquare(cr, p[i + 1], kControlOffset, kControlSide);
    AddSquare(cr, p[i + 2], kControlOffset, kControlSide);
  }
  // Each control is joined to the anchor it belongs to: 1 to 0, and 2 to 3.
  for (std::int32_t i = 0; i + 3 < count; i += 3) {
    cairo_move_to(cr, p[i].x, p[i].y);
    cairo_line_to(cr, p[i + 1].x, p[i + 1].y);
    cairo_move_to(cr, p[i + 3].x, p[i + 3].y);
    cairo_line_to(cr, p[i + 2].x, p[i + 2].y);
  }
  cairo_stroke(cr);
}

}  // namespace

void PaintCanvasWithCairo(cairo_t* cr, std::int32_t width, std::int32_t height, std::span<const CBezierPath> paths,
                          std::int32_t currentPath) {
  // Set once for the whole picture; later steps change only colour and line width.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_miter_limit(cr, canvas_style::kMiterLimit);
  SetWhite(cr);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);

  SetBlack(cr);
  cairo_set_line_width(cr, canvas_style::kCurveWidth);
  for (const CBezierPath& path : paths) StrokeCurve(cr, path);
  // Drawn last, so the handles lie over all curves. An index out of range, such as -1, draws none.
  if (currentPath >= 0 && static_cast<std::size_t>(currentPath) < paths.size()) DrawHandles(cr, paths[currentPath]);
}
