#pragma once

#include <span>

#include "canvas/picture/CanvasBackdrop.h"

class QPainter;

namespace tinted_painting {

// Strokes each drawing's paths in its colour, in order, with the same pen
// shape as the black curves, so a tinted path covers exactly the pixels the
// same path in black would.
void Paint(QPainter& painter, std::span<const TintedDrawing> drawings);

}  // namespace tinted_painting
