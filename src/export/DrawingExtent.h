#pragma once

#include <QSize>

#include "export/CFrameSource.h"

// A picture size for an export without a canvas to take it from (the command
// line): from the origin to beyond the furthest point of any frame by the
// stroke's width, so every curve fits, and never smaller than `minimum`.
// Points left of or above the origin lie outside, as they do on the canvas.
QSize DrawingExtent(const CFrameSource& frames, QSize minimum);
