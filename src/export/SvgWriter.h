#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

#include <span>
#include <vector>

#include "canvas/CanvasStyle.h"
#include "export/CFrameSource.h"
#include "model/CBezierPath.h"

// Drawings as SVG 1.1 documents, written by hand rather than through a
// painter so that the file says what the drawing is: each path a <path> with
// the path's own points as one move and a cubic segment each (and a close
// for a closed path), painted in its style (stroke colour and width, fill,
// translucency as stroke-opacity and fill-opacity) with the canvas's flat
// caps and mitred joins with its miter limit. A path of the default style
// reads black, width 4, no fill, as it always did. Coordinates are the
// drawing's integers, so reading the file back gives the points exactly.
namespace svg_writer {

// A frame for export: the picture's size as the document's size, the
// background (the stage's, white unless given), and one group per shown layer in painting order carrying the
// default style and the layer's opacity, named by the layer's name; each path
// adds only where its style differs. Hidden layers are left out.
QByteArray Write(std::span<const CFrameLayer> layers, QSize size, QRgb background = canvas_style::kBackground);

// Paths for the clipboard, for other drawing programs to take in: each path
// carries its whole style itself, and the view box holds every point and
// half the widest stroke around it.
QByteArray WritePaths(const std::vector<CBezierPath>& paths);

// A path's "d" attribute: "M x y C c1 c2 end c1 c2 end ...", whole segments
// only, and " Z" after them for a closed path.
QString PathData(const std::vector<CPoint>& points, bool closed = false);

}  // namespace svg_writer
