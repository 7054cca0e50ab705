#include "timeline/CTimeLineSurface.h"

#include <QFontMetrics>
#include <QPainter>
#include <cstdlib>

#include "timeline/TimeLineStyle.h"

CTimeLineSurface::CTimeLineSurface(QPainter& painter)
    : m_painter(painter),
      m_pen(QColor::fromRgb(timeline_style::kInk)),
      m_text(QColor::fromRgb(timeline_style::kInk)),
      m_ascent(painter.fontMetrics().ascent()) {}

void CTimeLineSurface::Fill(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, QColor colour) {
  if (r <= l || b <= t) return;
  m_painter.fillRect(l, t, r - l, b - t, colour);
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

void CTimeLineSurface::Text(std::int32_t x, std::int32_t y, const QString& text) {
  m_painter.setPen(m_text);
  m_painter.drawText(x, y + m_ascent, text);
}
