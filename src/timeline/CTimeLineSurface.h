#pragma once

#include <QColor>
#include <QRect>
#include <QRgb>
#include <QString>
#include <cstddef>
#include <cstdint>

class QImage;
class QPainter;

// The four drawing primitives of the timeline, pixel exact on any painter
// whose antialiasing is off: right and bottom edges are exclusive, a box has
// a one-pixel outline in the current pen colour and a white inside, and a line
// stops before its end point. Text is placed by its top-left corner.
class CTimeLineSurface {
 public:
  // Fills written straight into the image stay inside area when it is given;
  // the painter's own clip keeps the rest of the drawing there.
  explicit CTimeLineSurface(QPainter& painter, QRect area = QRect());

  void SetPen(QColor colour) { m_pen = colour; }
  void SetTextColor(QColor colour) { m_text = colour; }

  // Paints l <= x < r, t <= y < b; nothing when either span is empty.
  void Fill(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, QColor colour);
  void Box(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b);
  // Horizontal or vertical only.
  void Line(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
  // The same as Fill(l + k * spacing, t, l + k * spacing + width, b, colour)
  // for k = 0 to count - 1, and as Line for the columns of a grid when width
  // is 1, but written line by line: column by column, tall columns would
  // touch every line of the image once per column.
  void FillColumns(std::int32_t l, std::int32_t spacing, std::int32_t count, std::int32_t width, std::int32_t t,
                   std::int32_t b, QColor colour);
  void Text(std::int32_t x, std::int32_t y, const QString& text);

 private:
  // The painter's image when fills may write its pixels directly: a timeline
  // is thousands of tiny rectangles, each far cheaper written than painted.
  static QImage* DirectImage(QPainter& painter);
  void FillImage(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b, QColor colour);

  QPainter& m_painter;
  QImage* m_image;
  QRect m_bounds;  // the pixels fills may write directly
  QRgb* m_pixels;  // the image's first line
  std::ptrdiff_t m_stride;  // pixels from one line to the next
  QColor m_pen;
  QColor m_text;
  std::int32_t m_ascent;
};
