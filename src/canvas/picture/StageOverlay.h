#pragma once

#include <QRect>
#include <QSize>

#include "canvas/navigation/CViewTransform.h"
#include "model/Stage.h"

class QPainter;

// The stage as the canvas marks it over the picture: a one-pixel outline
// just outside its edge and a light tint over everything beyond, so that
// the stage's own pixels stay exactly as the picture painted them. Only for
// the window: export, printing and the picture itself know nothing of it.
namespace stage_overlay {

// The stage's pixels on screen: from the pixel of the origin to the one
// before the pixel of (width, height), clamped to the screen limit.
QRect OnScreen(const Stage& stage, const CViewTransform& view);

// Paints the outline and the tint over a viewport of `size`.
void Paint(QPainter& painter, QSize size, const Stage& stage, const CViewTransform& view);

}  // namespace stage_overlay
