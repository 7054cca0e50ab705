#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <cstdint>

#include "timeline/CTimeLineGeometry.h"

class CTimeLineLayer;
class CTimeLineState;
class CTimeLineSurface;
class QFont;
class QFontMetrics;
class QImage;
class QPainter;

// Draws the whole timeline from its state onto any painter, window or not:
// header numbers, labels, eyes and flag boxes, the shaded grid, span bars, keyframe
// marks, the current layer and cell, and the playhead, in that stacking order.
// Every loop stops at the last visible frame or row.
class CTimeLinePainter {
 public:
  // The two colours taken from the platform's theme.
  struct SystemColors {
    QColor buttonFace;  // label column
    QColor selection;   // current layer's label and current cell

    friend bool operator==(const SystemColors&, const SystemColors&) = default;
  };

  // width and height are the client area's; the surface must be at least that
  // large and already white.
  CTimeLinePainter(const CTimeLineState& state, std::int32_t width, std::int32_t height, SystemColors colors);

  // Draws only inside area when it is given, the same pixels there as a
  // drawing of everything.
  void Draw(QPainter& painter, QRect area = QRect());

  // Paints the area (all of the client area when it is null) of an image of
  // the client area's size, whatever the image held there, with the same
  // pixels as Draw on white. Where no text can reach, the lines of the frame
  // cells are written straight into the image, each pixel once; the rest is
  // drawn by Draw.
  void DrawImage(QImage& image, const QFont& font, QRect area = QRect());

 private:
  // The part of the frame cells that no text can reach, or an empty
  // rectangle when the image cannot be written line by line.
  QRect CellsWithoutText(const QImage& image, const QFont& font);
  void SetTextReach(const QFontMetrics& metrics);

  void DrawBackground(CTimeLineSurface& surface) const;
  void DrawGrid(CTimeLineSurface& surface) const;
  void DrawCurrentLayer(CTimeLineSurface& surface) const;
  void DrawFrameNumbers(CTimeLineSurface& surface) const;
  void DrawLayerNames(CTimeLineSurface& surface) const;
  void DrawSpanBars(CTimeLineSurface& surface) const;
  void DrawSpansOfLayer(CTimeLineSurface& surface, const CTimeLineLayer& layer, std::int32_t row) const;
  void DrawSpanBar(CTimeLineSurface& surface, std::int32_t row, std::int32_t first, std::int32_t end) const;
  // Each run of tweened frames, from its keyframe to the next.
  void DrawTweens(CTimeLineSurface& surface) const;
  void DrawTween(CTimeLineSurface& surface, std::int32_t row, std::int32_t key, std::int32_t nextKey) const;
  void DrawCurrentCell(CTimeLineSurface& surface) const;
  void DrawKeyFrameMarks(CTimeLineSurface& surface) const;
  void DrawFlagBoxes(CTimeLineSurface& surface) const;
  void DrawEyes(CTimeLineSurface& surface) const;
  static void DrawOpenEye(CTimeLineSurface& surface, std::int32_t left, std::int32_t top);
  static void DrawClosedEye(CTimeLineSurface& surface, std::int32_t left, std::int32_t top);
  void DrawPlayhead(CTimeLineSurface& surface) const;

  // The first layer of the visible rows, and one past the last of the first
  // `limit` layers that are visible.
  std::int32_t FirstRow() const;
  std::int32_t RowsEnd(std::int32_t limit) const;
  // Whether anything drawn for the layer's row, its name included, can reach
  // the area being drawn; and the frames whose cells can.
  bool RowReachesArea(std::int32_t layer) const;
  std::int32_t FirstFrameInArea() const;
  std::int32_t LastFrameInArea() const;

  const CTimeLineState& m_state;
  CTimeLineGeometry m_geometry;
  SystemColors m_colors;
  std::int32_t m_lastFrame;
  std::int32_t m_lastRow;
  std::int32_t m_rowsBottom;
  QRect m_area;  // what Draw writes: the client area or less
  std::int32_t m_textReach = 0;  // how far a text's pixels may lie from its anchor
  std::int32_t m_charReach = 0;  // the most any one character may add to a text's width
  bool TextReachesArea(std::int32_t left, const QString& text) const;
};
