#pragma once

#include <QImage>
#include <QSize>

#include <cstdint>
#include <span>

#include "framework/CRect.h"
#include "model/CBezierPath.h"

class QPainter;

// The whole canvas picture, independent of any widget, so the window, tests,
// benchmarks and thumbnails draw it the same way: a white area of the given
// size, every path in black in list order, the handles of the current path
// (when 0 <= currentPath < number of paths) above every curve, and the
// marquee (when present) above everything. All of it aliased.
void PaintCanvas(QPainter& painter, QSize size, std::span<const CBezierPath> paths, std::int32_t currentPath,
                 const CRect& marquee);

// The picture in a new ARGB image; a null image for an empty size.
QImage RenderCanvas(QSize size, std::span<const CBezierPath> paths, std::int32_t currentPath, const CRect& marquee);
