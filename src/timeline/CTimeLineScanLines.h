#pragma once

#include <QRect>
#include <QRgb>
#include <cstdint>
#include <vector>

#include "timeline/CTimeLineGeometry.h"

class CTimeLineState;
class QImage;

// Writes the frame area of the timeline's picture, everything there but
// texts, straight into a 32-bit image the size of the client area: the shaded
// grid, span bars, the current cell, keyframe marks and the playhead, each
// pixel as the painter leaves it after drawing everything in its order.
// The lines of a row repeat, so each kind of line of a row is composed once in
// a buffer and copied to the lines that show it: every pixel of the image is
// written once, however much the painter's shapes overlap.
class CTimeLineScanLines {
 public:
  // geometry must be the state's at the image's size.
  CTimeLineScanLines(const CTimeLineState& state, const CTimeLineGeometry& geometry, QRgb selection);

  // area must lie inside the image, right of the label separator and below
  // the header's bottom line; no text may reach it.
  void Write(QImage& image, QRect area);

 private:
  using Line = std::vector<QRgb>;

  // The kinds of line of one row: its top grid line; the lines without
  // marks; the top and bottom lines of the marks; the lines between them.
  struct RowLines {
    Line top;
    Line plain;
    Line markEdge;
    Line markMiddle;
  };

  void ComposeBackground();
  void CollectBars(std::int32_t row, std::vector<std::int32_t>& edges) const;
  void ComposeTop(std::int32_t row);
  void ComposePlain(std::int32_t row);
  void ComposeMarks(std::int32_t row);
  void AddPlayhead(Line& line) const;
  // The layers whose span bars and marks are drawn.
  bool IsLayerRow(std::int32_t row) const;
  // Fills the columns l <= x < r that lie in the area.
  void Fill(Line& line, std::int32_t l, std::int32_t r, QRgb value) const;

  const CTimeLineState& m_state;
  CTimeLineGeometry m_geometry;
  QRgb m_selection;
  std::int32_t m_lastFrame;
  std::int32_t m_lastRow;
  std::int32_t m_rowsBottom;
  std::int32_t m_left = 0;   // the area's first column
  std::int32_t m_right = 0;  // one past its last column
  Line m_background;  // white with the shading and grid columns, under every layer's row
  RowLines m_lines;
  // Left and right edges of the span bars, in pairs, of the row above and of the row.
  std::vector<std::int32_t> m_barsAbove;
  std::vector<std::int32_t> m_bars;
};
