#pragma once

#include <QImage>
#include <QSize>

#include <span>

#include "canvas/CanvasStyle.h"
#include "export/CFrameSource.h"

class QPainter;

// A frame's picture as the canvas paints it, without the current path's
// handles or the marquee: the background of the given size, then every
// shown layer at its opacity, bottom layer first, each path as its style
// says (styled ones smoothed when `antialias` is set). The painter's
// transform applies, so a scaled painter gives a scaled picture.
namespace frame_painter {

void Paint(QPainter& painter, QSize size, std::span<const CFrameLayer> layers, bool antialias = true,
           QRgb background = canvas_style::kBackground);

// The size of the picture at a scale, each side rounded to whole pixels.
QSize ScaledSize(QSize size, double scale);

// The picture in a new opaque image of ScaledSize(size, scale) pixels.
QImage Render(std::span<const CFrameLayer> layers, QSize size, double scale, bool antialias = true,
              QRgb background = canvas_style::kBackground);

}  // namespace frame_painter
