#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>

#include <cstdint>
#include <span>

#include "canvas/picture/CanvasPainter.h"

// The canvas picture in a new ARGB image, PaintCanvas's work on a plain
// device: the reference that the window's, print's and export's pictures are
// compared with. A null image for an empty size, where there is nothing to
// paint on.
inline QImage RenderCanvas(QSize size, std::span<const CBezierPath> paths, std::int32_t currentPath,
                           const CRect& marquee, const CViewTransform& view = {}) {
  if (size.isEmpty()) return {};
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  PaintCanvas(painter, size, paths, currentPath, marquee, view);
  return image;
}
