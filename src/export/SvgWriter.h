#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <span>
#include <vector>

#include "export/CFrameSource.h"
#include "model/CBezierPath.h"

// Drawings as SVG 1.1 documents, written by hand rather than through a
// painter so that the file says what the drawing is: each path a <path> with
// the path's own points as one move and a cubic segment each, stroked with
// the canvas's pen (black, its width, no fill, flat caps, mitred joins with
// its miter limit). Coordinates are the drawing's integers, so reading the
// file back gives the points exactly.
namespace svg_writer {

// A frame for export: the picture's size as the document's size, a white
// background, and one group per layer in painting order carrying the stroke,
// named by the layer's name.
QByteArray Write(std::span<const CFrameLayer> layers, QSize size);

// Paths for the clipboard, for other drawing programs to take in: each path
// carries the stroke itself, and the view box holds every point and the half
// pen width around it.
QByteArray WritePaths(const std::vector<CBezierPath>& paths);

// A path's "d" attribute: "M x y C c1 c2 end c1 c2 end ...", whole segments
// only.
QString PathData(const std::vector<CPoint>& points);

}  // namespace svg_writer
