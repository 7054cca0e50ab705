#include "export/FramePainter.h"

#include <QPainter>

#include <cmath>

#include "canvas/picture/CanvasPainter.h"
#include "canvas/CanvasStyle.h"
#include "canvas/Marquee.h"

namespace frame_painter {

void Paint(QPainter& painter, QSize size, std::span<const CFrameLayer> layers) {
  // The canvas painter with no paths lays the background exactly as the
  // canvas does; the curves then go over it layer by layer.
  PaintCanvas(painter, size, {}, -1, marquee::Absent());
  for (const CFrameLayer& layer : layers) {
    for (const CBezierPath& path : layer.paths) path.Draw(painter);
  }
}

QSize ScaledSize(QSize size, double scale) {
  return {static_cast<int>(std::lround(size.width() * scale)), static_cast<int>(std::lround(size.height() * scale))};
}

QImage Render(std::span<const CFrameLayer> layers, QSize size, double scale) {
  const QSize pixels = ScaledSize(size, scale);
  if (pixels.isEmpty()) return {};
  // Every colour is opaque, so an image without alpha holds the same pixels
  // and encodes smaller and faster.
  QImage image(pixels, QImage::Format_RGB32);
  // Rounding may leave a last row or column outside the scaled background.
  const bool whole = pixels.width() == size.width() * scale && pixels.height() == size.height() * scale;
  if (!whole) image.fill(canvas_style::kBackground);
  QPainter painter(&image);
  painter.scale(scale, scale);
  Paint(painter, size, layers);
  return image;
}

}  // namespace frame_painter
