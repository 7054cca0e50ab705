#pragma once

#include <QPen>
#include <QRgb>

// The one kind of pen the canvas draws with: solid, flat ends, mitred joins
// with the canvas's miter limit.
QPen MakeCanvasPen(QRgb colour, int width);
