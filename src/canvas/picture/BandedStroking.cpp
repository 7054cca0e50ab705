#include "canvas/picture/BandedStroking.h"

#include <QPainter>

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

#include "canvas/picture/CanvasPainter.h"
#include "canvas/picture/CurveOutline.h"
#include "canvas/picture/SideBySide.h"

namespace banded_stroking {

namespace {

// Each band paints through an image object of its own over the shared
// pixels, the whole image's size, so that every band maps the drawing to the
// same pixels; the painter's clip keeps it to its own rows.
void StrokeBand(uchar* pixels, QSize size, qsizetype bytesPerLine, QImage::Format format, const QRect& band,
                const CViewTransform& view, std::span<const CBezierPath* const> paths, const Overlay& over) {
  if (band.isEmpty()) return;
  QImage image(pixels, size.width(), size.height(), bytesPerLine, format);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setClipRect(band);
  ApplyView(painter, view);
  // Draw culls each path to the painter's visible area, which the clip
  // narrows to the band.
  for (const CBezierPath* path : paths) path->Draw(painter);
  if (over) {
    painter.resetTransform();
    over(painter);
  }
}

}  // namespace

int DefaultBands() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

QRect Band(QSize size, int band, int bands) {
  const auto edge = [&](int b) {
    return static_cast<int>(static_cast<long long>(size.height()) * b / std::max(bands, 1));
  };
  const int top = edge(band);
  return QRect(0, top, size.width(), edge(band + 1) - top);
}

void Stroke(QImage& image, const CViewTransform& view, std::span<const CBezierPath* const> paths, int bands,
            const Overlay& over) {
  if (image.isNull() || paths.empty()) return;
  bands = std::clamp(bands, 1, std::max(image.height(), 1));
  // Detaches here, before any band starts, should the image share its pixels.
  uchar* const pixels = image.bits();
  const QSize size = image.size();
  const qsizetype bytesPerLine = image.bytesPerLine();
  const QImage::Format format = image.format();
  // Made before the threads start, so that none of them makes it.
  curve_outline::Reach();
  curve_outline::CurvePen();
  side_by_side::Run(static_cast<std::size_t>(bands), [&](std::size_t band) {
    StrokeBand(pixels, size, bytesPerLine, format, Band(size, static_cast<int>(band), bands), view, paths, over);
  });
}

}  // namespace banded_stroking
