#include "export/FramePainter.h"

#include <QPainter>

#include <cmath>
#include <vector>

#include "canvas/picture/CanvasPainter.h"
#include "canvas/CanvasStyle.h"
#include "canvas/Marquee.h"
#include "canvas/picture/StyledPainting.h"

namespace frame_painter {

void Paint(QPainter& painter, QSize size, std::span<const CFrameLayer> layers, bool antialias, QRgb background) {
  // The canvas painter with no paths lays the background exactly as the
  // canvas does; the curves then go over it layer by layer.
  PaintCanvas(painter, size, {}, -1, marquee::Absent());
  if (background != canvas_style::kBackground) painter.fillRect(QRect(QPoint(), size), QColor::fromRgb(background));
  std::vector<styled_painting::PictureLayer> shown;
  for (const CFrameLayer& layer : layers) {
    if (layer.visible) shown.push_back({layer.paths, layer.opacity});
  }
  painter.save();
  styled_painting::PaintLayers(painter, shown, antialias);
  painter.restore();
}

QSize ScaledSize(QSize size, double scale) {
  return {static_cast<int>(std::lround(size.width() * scale)), static_cast<int>(std::lround(size.height() * scale))};
}

QImage Render(std::span<const CFrameLayer> layers, QSize size, double scale, bool antialias, QRgb background) {
  const QSize pixels = ScaledSize(size, scale);
  if (pixels.isEmpty()) return {};
  // The background is opaque, so whatever lies over it, an image without
  // alpha holds the same pixels and encodes smaller and faster.
  QImage image(pixels, QImage::Format_RGB32);
  // Rounding may leave a last row or column outside the scaled background.
  const bool whole = pixels.width() == size.width() * scale && pixels.height() == size.height() * scale;
  if (!whole) image.fill(background);
  QPainter painter(&image);
  painter.scale(scale, scale);
  Paint(painter, size, layers, antialias, background);
  return image;
}

}  // namespace frame_painter
