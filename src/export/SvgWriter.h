#pragma once

#include <QByteArray>
#include <QSize>

#include <span>

#include "export/CFrameSource.h"

// A frame as an SVG 1.1 document, written by hand rather than through a
// painter so that the file says what the drawing is: the picture's size as
// the document's size, a white background, one group per layer in painting
// order carrying the canvas's stroke (black, width 4, no fill, flat caps,
// mitred joins with limit 10), and in it one <path> per path with the path's
// own points as one move and a cubic segment each. Coordinates are the
// drawing's integers, so reading the file back gives the points exactly.
namespace svg_writer {

QByteArray Write(std::span<const CFrameLayer> layers, QSize size);

}  // namespace svg_writer
