#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include <functional>

#include "canvas/CanvasStyle.h"

// Readable pixel checks for canvas pictures: a failing comparison names the
// colours instead of printing two numbers.
namespace canvas_pixels {

inline QString Name(QRgb colour) {
  switch (colour) {
    case canvas_style::kBackground:
      return QStringLiteral("white");
    case canvas_style::kCurve:
      return QStringLiteral("black");
    case canvas_style::kHandle:
      return QStringLiteral("green");
    case canvas_style::kMarquee:
      return QStringLiteral("blue");
    default:
      return QStringLiteral("#%1").arg(colour, 8, 16, QLatin1Char('0'));
  }
}

inline QString At(const QImage& image, int x, int y) { return Name(image.pixel(x, y)); }

// The first pixel of the colour for which `allowed` says no, or (-1, -1).
inline QPoint FirstStray(const QImage& image, QRgb colour, const std::function<bool(int, int)>& allowed) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == colour && !allowed(x, y)) return QPoint(x, y);
    }
  }
  return QPoint(-1, -1);
}

inline int Count(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour ? 1 : 0;
  }
  return n;
}

}  // namespace canvas_pixels
