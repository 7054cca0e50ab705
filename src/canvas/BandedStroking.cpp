#include "canvas/BandedStroking.h"

#include <QPainter>

#include <algorithm>
#include <functional>
#include <system_error>
#include <thread>
#include <vector>

#include "canvas/CanvasPainter.h"
#include "canvas/CurveOutline.h"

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
  std::vector<std::thread> workers;
  std::vector<int> leftOver;
  for (int band = 1; band < bands; ++band) {
    try {
      workers.emplace_back(StrokeBand, pixels, size, bytesPerLine, format, Band(size, band, bands), view, paths,
                           std::cref(over));
    } catch (const std::system_error&) {
      // No thread to be had: this one paints the band itself.
      leftOver.push_back(band);
    }
  }
  StrokeBand(pixels, size, bytesPerLine, format, Band(size, 0, bands), view, paths, over);
  for (const int band : leftOver) {
    StrokeBand(pixels, size, bytesPerLine, format, Band(size, band, bands), view, paths, over);
  }
  for (std::thread& worker : workers) worker.join();
}

}  // namespace banded_stroking
