#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

class QPainter;

// The four drawing primitives of the timeline, pixel exact on any painter
// whose antialiasing is off: right and bottom edges are exclusive, a box has
// a one-pixel outline in the current pen colour and a white inside, and a line
// stops before its end point. Text is placed by its top-left corner.
class CTimeLineSurface {
 public:
  explicit CTimeLineSurface(QPainter& painter);

  void SetPen(QColor colour) { m_pen = colour; }
  void SetTextColor(QColor colour) { m_text = colour; }

  // Paints l <= x < r, t <= y < b; nothing when either span is empty.
  void Fill(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, QColor colour);
  void Box(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b);
  // Horizontal or vertical only.
  void Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
  void Text(std::int32_t x, std::int32_t y, const QString& text);

 private:
  QPainter& m_painter;
  QColor m_pen;
  QColor m_text;
  std::int32_t m_ascent;
};
