#include "timeline/CTimeLineSurface.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstddef>
#include <cstdlib>

#include "timeline/TimeLineStyle.h"

CTimeLineSurface::CTimeLineSurface(QPainter& painter, QRect area)
    : m_painter(painter),
      m_image(DirectImage(painter)),
      m_bounds(m_image == nullptr ? QRect() : area.isNull() ? m_image->rect() : m_image->rect() & area),
      m_pixels(m_image != nullptr ? reinterpret_cast<QRgb*>(m_image->bits()) : nullptr),
      m_stride(m_image != nullptr ? m_image->bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(QRgb)) : 0),
      m_pen(QColor::fromRgb(timeline_style::kInk)),
      m_text(QColor::fromRgb(timeline_style::kInk)),
      m_ascent(painter.fontMetrics().ascent()) {}

// Only where writing a pixel gives exactly what painting it would: a 32-bit
// image of its own (not shared, so the painter draws into the same memory),
// no transform, clip, opacity or blending mode in the way.
QImage* CTimeLineSurface::DirectImage(QPainter& painter) {
  auto* image = dynamic_cast<QImage*>(painter.device());
  if (image == nullptr || !image->isDetached() || image->devicePixelRatio() != 1.0) return nullptr;
  const QImage::Format format = image->format();
  if (format != QImage::Format_ARGB32_Premultiplied && format != QImage::Format_ARGB32 &&
      format != QImage::Format_RGB32) {
    return nullptr;
  }
  if (!painter.transform().isIdentity() || painter.hasClipping() || painter.opacity() != 1.0 ||
      painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
    return nullptr;
  }
  return image;
}

void CTimeLineSurface::Fill(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, QColor colour) {
  if (r <= l || b <= t) return;
  if (m_image != nullptr && colour.alpha() == 255) {
    FillImage(l, t, r, b, colour);
  } else {
    m_painter.fillRect(l, t, r - l, b - t, colour);
  }
}

// Only opaque colours come here: their premultiplied value is their plain one,
// and they cover what lies under them as painting them would. A theme's
// translucent colour is blended by the painter.
void CTimeLineSurface::FillImage(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, QColor colour) {
  l = std::max(l, m_bounds.left());
  t = std::max(t, m_bounds.top());
  r = std::min(r, m_bounds.right() + 1);
  b = std::min(b, m_bounds.bottom() + 1);
  if (r <= l || b <= t) return;
  const QRgb value = colour.rgba();
  QRgb* line = m_pixels + static_cast<std::ptrdiff_t>(t) * m_stride;
  for (std::int32_t y = t; y < b; ++y, line += m_stride) std::fill(line + l, line + r, value);
}

void CTimeLineSurface::Box(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b) {
  if (r <= l || b <= t) return;
  Fill(l + 1, t + 1, r - 1, b - 1, QColor::fromRgb(timeline_style::kBackground));
  Fill(l, t, r, t + 1, m_pen);
  Fill(l, b - 1, r, b, m_pen);
  Fill(l, t, l + 1, b, m_pen);
  Fill(r - 1, t, r, b, m_pen);
}

void CTimeLineSurface::Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  // The end point is left out whichever way the line runs.
  if (x0 == x1) {
    const std::int32_t top = y0 <= y1 ? y0 : y1 + 1;
    Fill(x0, top, x0 + 1, top + std::abs(y1 - y0), m_pen);
  } else if (y0 == y1) {
    const std::int32_t left = x0 <= x1 ? x0 : x1 + 1;
    Fill(left, y0, left + std::abs(x1 - x0), y0 + 1, m_pen);
  }
}

void CTimeLineSurface::FillColumns(std::int32_t l, std::int32_t spacing, std::int32_t count, std::int32_t width,
                                   std::int32_t t, std::int32_t b, QColor colour) {
  if (count <= 0 || width <= 0 || b <= t) return;
  if (m_image == nullptr || colour.alpha() != 255) {
    for (std::int32_t k = 0; k < count; ++k) Fill(l + k * spacing, t, l + k * spacing + width, b, colour);
    return;
  }
  const std::int32_t boundsLeft = m_bounds.left();
  const std::int32_t boundsRight = m_bounds.right() + 1;
  t = std::max(t, m_bounds.top());
  b = std::min(b, m_bounds.bottom() + 1);
  // Only the columns near the bounds; one more on each side than the
  // truncating divisions promise, as each column is clipped anyway.
  std::int32_t kBegin = 0;
  std::int32_t kEnd = count;
  if (spacing > 0) {
    kBegin = std::max(0, (boundsLeft - l - width) / spacing - 1);
    kEnd = std::min(count, (boundsRight - l) / spacing + 2);
  }
  const QRgb value = colour.rgba();
  QRgb* line = m_pixels + static_cast<std::ptrdiff_t>(t) * m_stride;
  for (std::int32_t y = t; y < b; ++y, line += m_stride) {
    for (std::int32_t k = kBegin; k < kEnd; ++k) {
      const std::int32_t left = std::max(l + k * spacing, boundsLeft);
      const std::int32_t right = std::min(l + k * spacing + width, boundsRight);
      if (left < right) std::fill(line + left, line + right, value);
    }
  }
}

void CTimeLineSurface::Text(std::int32_t x, std::int32_t y, const QString& text) {
  m_painter.setPen(m_text);
  m_painter.drawText(x, y + m_ascent, text);
}
