#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <cstdint>

#include "timeline/CTimeLinePainter.h"
#include "timeline/CTimeLineState.h"

// The picture of a timeline's client area, kept from one paint to the next.
// A paint that shows the same state again returns the kept picture; one that
// only scrolled moves the kept pixels and paints the exposed strips; anything
// else repaints the whole picture into the same memory. Every result equals a
// fresh paint of the state on a white image, pixel for pixel.
class CTimeLineImage {
 public:
  const QImage& Render(const CTimeLineState& state, QSize size, CTimeLinePainter::SystemColors colors,
                       const QFont& font);

 private:
  bool CanScroll(const CTimeLineState& state, QSize size, CTimeLinePainter::SystemColors colors,
                 const QFont& font) const;
  void PaintAll(const CTimeLineState& state);
  void Scroll(const CTimeLineState& state);
  void ScrollHorizontally(const CTimeLineState& state, std::int32_t shift);
  void ScrollVertically(const CTimeLineState& state, std::int32_t shift);
  void MoveLines(std::int32_t top, std::int32_t shift);
  void MoveColumns(std::int32_t left, std::int32_t shift);
  void PaintRect(const CTimeLineState& state, QRect rect);
  // The right edge of the widest visible layer name: names may run past the
  // label column, and do not move when the frames scroll under them.
  std::int32_t NamesRight(const CTimeLineState& state) const;

  // Copies the state the picture shows: everything but the layers, of which
  // only those in view, since no other layer reaches a pixel.
  void KeepShown(const CTimeLineState& state);
  bool SameExceptOrigin(const CTimeLineState& state) const;

  QImage m_image;
  bool m_valid = false;
  CTimeLineState m_shown;  // its layers are those in view, from m_shownFirstLayer on
  std::int32_t m_shownFirstLayer = 0;
  std::int32_t m_shownLayerCount = 0;
  CTimeLinePainter::SystemColors m_colors;
  QFont m_font;
};
