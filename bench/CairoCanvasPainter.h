#pragma once

#include <cairo.h>

#include <cstdint>
#include <span>

#include "model/CBezierPath.h"

// The canvas picture drawn with Cairo instead of Qt, for comparison only: the
// same scene under the same rules (white background, every path stroked in
// black with the canvas's pen, canvas_style's width, flat caps and mitred
// joins with its miter limit, the current path's handles in green, aliased),
// so the two timings measure the two rasterisers.
void PaintCanvasWithCairo(cairo_t* cr, std::int32_t width, std::int32_t height, std::span<const CBezierPath> paths,
                          std::int32_t currentPath);
