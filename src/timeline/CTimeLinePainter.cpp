#include "timeline/CTimeLinePainter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <algorithm>

#include "timeline/CTimeLineScanLines.h"
#include "timeline/CTimeLineState.h"
#include "timeline/CTimeLineSurface.h"
#include "timeline/TimeLineFrameKind.h"
#include "timeline/TimeLineSpans.h"
#include "timeline/TimeLineStyle.h"

namespace {
using G = CTimeLineGeometry;

QColor Rgb(QRgb rgb) { return QColor::fromRgb(rgb); }
}  // namespace

CTimeLinePainter::CTimeLinePainter(const CTimeLineState& state, std::int32_t width, std::int32_t height,
                                   SystemColors colors)
    : m_state(state),
      m_geometry(state.Geometry(width, height)),
      m_colors(colors),
      m_lastFrame(m_geometry.LastVisibleFrame()),
      m_lastRow(m_geometry.LastVisibleRow()),
      m_rowsBottom(m_geometry.RowsBottom()) {}

void CTimeLinePainter::Draw(QPainter& painter, QRect area) {
  m_area = area.isNull() ? QRect(0, 0, m_geometry.Width(), m_geometry.Height()) : area;
  SetTextReach(painter.fontMetrics());
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBackgroundMode(Qt::TransparentMode);
  // The surface decides on writing pixels directly before the clip is set.
  CTimeLineSurface surface(painter, area);
  if (!area.isNull()) painter.setClipRect(area, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  DrawBackground(surface);
  DrawGrid(surface);
  DrawCurrentLayer(surface);
  DrawFrameNumbers(surface);
  DrawLayerNames(surface);
  surface.SetPen(Rgb(timeline_style::kOutline));
  surface.Line(G::kLabelWidth, 0, G::kLabelWidth, m_geometry.Height());
  DrawSpanBars(surface);
  DrawTweens(surface);
  DrawCurrentCell(surface);
  DrawKeyFrameMarks(surface);
  DrawFlagBoxes(surface);
  DrawEyes(surface);
  DrawPlayhead(surface);
  painter.restore();
}

void CTimeLinePainter::DrawImage(QImage& image, const QFont& font, QRect area) {
  const QRect client(0, 0, m_geometry.Width(), m_geometry.Height());
  area = (area.isNull() ? client : area) & client & image.rect();
  if (area.isEmpty()) return;
  QRect cells = CellsWithoutText(image, font) & area;
  // Each part of the rest is drawn with every text and row that may reach
  // it, so a split pays only where the cells are most of the area.
  const auto pixels = [](QRect rect) { return std::int64_t{rect.width()} * rect.height(); };
  if (2 * pixels(cells) < pixels(area)) cells = QRect();
  if (!cells.isEmpty()) CTimeLineScanLines(m_state, m_geometry, m_colors.selection.rgba()).Write(image, cells);
  QPainter painter(&image);
  painter.setFont(font);
  for (const QRect& rest : QRegion(area).subtracted(cells)) {
    painter.fillRect(rest, QColor::fromRgb(timeline_style::kBackground));
    Draw(painter, rest);
  }
}

// The lines are written as opaque 32-bit pixels of the image's own memory;
// a translucent selection colour needs the painter's blending.
QRect CTimeLinePainter::CellsWithoutText(const QImage& image, const QFont& font) {
  const QImage::Format format = image.format();
  const bool writable = format == QImage::Format_ARGB32_Premultiplied || format == QImage::Format_ARGB32 ||
                        format == QImage::Format_RGB32;
  if (!writable || image.devicePixelRatio() != 1.0 || m_colors.selection.alpha() != 255 ||
      image.size() != QSize(m_geometry.Width(), m_geometry.Height())) {
    return {};
  }
  SetTextReach(QFontMetrics(font, &image));
  // Where the drawing of an area would leave out every text, by the same
  // reach that decides it.
  const std::int32_t top = std::max(G::kHeaderHeight + 1, G::kTextInset + m_textReach + 1);
  std::int32_t left = G::kLabelWidth + 1;
  for (std::int32_t j = FirstRow(); j < RowsEnd(G::kMaxPaintedLayers); ++j) {
    const QString name = m_state.m_layers[static_cast<std::size_t>(j)].GetName();
    left = std::max(left, G::kTextInset + static_cast<std::int32_t>(name.size()) * m_charReach + m_textReach + 1);
  }
  return QRect(QPoint(left, top), QPoint(m_geometry.Width() - 1, m_geometry.Height() - 1));
}

void CTimeLinePainter::SetTextReach(const QFontMetrics& metrics) {
  m_textReach = metrics.height() + G::kRowHeight;
  // Twice the line height covers a wide character from a fallback font too.
  m_charReach = std::max(metrics.maxWidth(), 2 * metrics.height());
}

// Generous by a text's reach on either side: a name may overhang its row.
bool CTimeLinePainter::RowReachesArea(std::int32_t layer) const {
  const std::int32_t top = m_geometry.RowTop(layer);
  return top + G::kRowHeight + m_textReach > m_area.top() && top - m_textReach <= m_area.bottom();
}

// Whether a text starting at x = left may reach right as far as the area.
bool CTimeLinePainter::TextReachesArea(std::int32_t left, const QString& text) const {
  return left + static_cast<std::int32_t>(text.size()) * m_charReach + m_textReach >= m_area.left();
}

std::int32_t CTimeLinePainter::FirstFrameInArea() const { return m_geometry.FrameAt(m_area.left()) - 1; }
std::int32_t CTimeLinePainter::LastFrameInArea() const { return m_geometry.FrameAt(m_area.right()) + 1; }

std::int32_t CTimeLinePainter::FirstRow() const { return std::max(m_state.m_firstLayer, 0); }

std::int32_t CTimeLinePainter::RowsEnd(std::int32_t limit) const {
  return std::min({m_state.GetLayerCount(), m_lastRow + 1, limit});
}

// Pixel column 0 and pixel row 0 stay white; every fifth frame is shaded from
// the header down to the last layer.
void CTimeLinePainter::DrawBackground(CTimeLineSurface& surface) const {
  surface.Fill(1, 1, G::kLabelWidth, m_rowsBottom, m_colors.buttonFace);
  const std::int32_t first = m_geometry.FirstVisibleMultiple(G::kShadeStep);
  const std::int32_t last = std::min(m_state.m_frameCount, m_lastFrame);
  if (first > last) return;
  surface.FillColumns(m_geometry.FrameLeft(first) + 1, G::kShadeStep * G::kFrameWidth,
                      (last - first) / G::kShadeStep + 1, G::kFrameWidth - 1, G::kHeaderHeight, m_rowsBottom,
                      Rgb(timeline_style::kFifthFrameShade));
}

// Vertical lines sit at fixed columns whatever the scroll origin; horizontal
// lines run across the label column too, one above every visible row and one
// under the last layer.
void CTimeLinePainter::DrawGrid(CTimeLineSurface& surface) const {
  surface.SetPen(Rgb(timeline_style::kGridLine));
  const std::int32_t columns = (m_geometry.Width() - G::kLabelWidth) / G::kFrameWidth;
  // Each line runs from the header's bottom to the rows' bottom, leaving out
  // its end point, also when the rows end above the header's bottom.
  const std::int32_t top = m_rowsBottom >= G::kHeaderHeight ? G::kHeaderHeight : m_rowsBottom + 1;
  const std::int32_t bottom = m_rowsBottom >= G::kHeaderHeight ? m_rowsBottom : G::kHeaderHeight + 1;
  surface.FillColumns(G::kLabelWidth + G::kFrameWidth, G::kFrameWidth, columns, 1, top, bottom,
                      Rgb(timeline_style::kGridLine));
  const std::int32_t lastLine = std::min({m_lastRow, m_state.GetLayerCount(), G::kMaxPaintedLayers});
  for (std::int32_t j = FirstRow(); j <= lastLine; ++j) {
    const std::int32_t y = std::min(m_geometry.Height(), m_geometry.RowTop(j));
    surface.Line(0, y, m_geometry.Width(), y);
  }
}

void CTimeLinePainter::DrawCurrentLayer(CTimeLineSurface& surface) const {
  const std::int32_t layer = m_state.m_currentCell.y;
  if (layer - m_state.m_firstLayer < 0) return;
  const std::int32_t top = m_geometry.RowTop(layer);
  surface.Fill(1, top + 1, G::kLabelWidth, top + G::kRowHeight, m_colors.selection);
}

// A number's left edge lies on its frame's left grid line.
void CTimeLinePainter::DrawFrameNumbers(CTimeLineSurface& surface) const {
  surface.SetTextColor(Rgb(timeline_style::kOutline));
  if (m_area.top() > G::kTextInset + m_textReach) return;
  for (std::int32_t f = m_geometry.FirstVisibleMultiple(G::kNumberStep);
       f <= m_state.m_frameCount && f <= m_lastFrame; f += G::kNumberStep) {
    const std::int32_t left = m_geometry.FrameLeft(f);
    if (left - m_textReach > m_area.right()) break;
    const QString number = QString::number(f);
    if (TextReachesArea(left, number)) surface.Text(left, G::kTextInset, number);
  }
}

void CTimeLinePainter::DrawLayerNames(CTimeLineSurface& surface) const {
  surface.SetTextColor(Rgb(timeline_style::kInk));
  for (std::int32_t j = FirstRow(); j < RowsEnd(G::kMaxPaintedLayers); ++j) {
    const QString name = m_state.m_layers[static_cast<std::size_t>(j)].GetName();
    if (!RowReachesArea(j) || !TextReachesArea(G::kTextInset, name)) continue;
    surface.Text(G::kTextInset, m_geometry.RowTop(j) + G::kTextInset, name);
  }
}

void CTimeLinePainter::DrawSpanBars(CTimeLineSurface& surface) const {
  for (std::int32_t j = FirstRow(); j < RowsEnd(m_state.GetLayerCount()); ++j) {
    if (!RowReachesArea(j)) continue;
    DrawSpansOfLayer(surface, m_state.m_layers[static_cast<std::size_t>(j)], j);
  }
}

// Spans that open right of the area cannot reach it, so the walk stops there.
void CTimeLinePainter::DrawSpansOfLayer(CTimeLineSurface& surface, const CTimeLineLayer& layer,
                                        std::int32_t row) const {
  const std::int32_t lastFrame = std::min(m_lastFrame, LastFrameInArea());
  timeline_spans::ForEachShownSpan(layer, m_state.m_firstFrame, lastFrame, [&](std::int32_t first, std::int32_t end) {
    DrawSpanBar(surface, row, first, end);
  });
}

void CTimeLinePainter::DrawSpanBar(CTimeLineSurface& surface, std::int32_t row, std::int32_t first,
                                   std::int32_t end) const {
  const timeline_spans::BarEdges edges =
      timeline_spans::SpanBarEdges(m_geometry, m_state.m_firstFrame, m_lastFrame, first, end);
  const std::int32_t top = m_geometry.RowTop(row);
  surface.Box(edges.left, top, edges.right, top + G::kRowHeight + 1);
}

void CTimeLinePainter::DrawTweens(CTimeLineSurface& surface) const {
  for (std::int32_t j = FirstRow(); j < RowsEnd(m_state.GetLayerCount()); ++j) {
    if (!RowReachesArea(j)) continue;
    const CTimeLineLayer& layer = m_state.m_layers[static_cast<std::size_t>(j)];
    const std::int32_t lastFrame = std::min({layer.GetFrameCount() - 1, m_lastFrame, LastFrameInArea()});
    std::int32_t k = std::max({m_state.m_firstFrame, 0, FirstFrameInArea()});
    while (k <= lastFrame) {
      if (layer.GetFrameKind(k) != FRAME_TWEEN) {
        ++k;
        continue;
      }
      // A run may start left of the view or end right of it.
      std::int32_t first = k;
      while (first > 0 && layer.GetFrameKind(first - 1) == FRAME_TWEEN) --first;
      std::int32_t last = k;
      while (layer.GetFrameKind(last + 1) == FRAME_TWEEN) ++last;
      DrawTween(surface, j, first - 1, last + 1);
      k = last + 1;
    }
  }
}

// The tint covers the cells from the keyframe to the one before the next,
// and the arrow runs above the marks from the keyframe's cell to the next's.
void CTimeLinePainter::DrawTween(CTimeLineSurface& surface, std::int32_t row, std::int32_t key,
                                 std::int32_t nextKey) const {
  const std::int32_t top = m_geometry.RowTop(row);
  const std::int32_t viewLeft = G::kLabelWidth + 1;
  const std::int32_t viewRight = m_geometry.FrameLeft(m_lastFrame + 1);
  const std::int32_t left = std::max(m_geometry.FrameLeft(key) + 1, viewLeft);
  const std::int32_t right = std::min(m_geometry.FrameLeft(nextKey), viewRight);
  if (left >= right) return;
  surface.Fill(left, top + 1, right, top + G::kRowHeight, Rgb(timeline_style::kTweenTint));
  const std::int32_t y = top + G::kTweenArrowTop;
  const std::int32_t tail = std::max(m_geometry.FrameLeft(key) + G::kFrameWidth / 2, viewLeft);
  const std::int32_t head = m_geometry.FrameLeft(nextKey) - 1;
  surface.SetPen(Rgb(timeline_style::kTweenArrow));
  if (tail < right) surface.Line(tail, y, std::min(head + 1, viewRight), y);
  if (head <= viewRight && head - G::kTweenArrowHead >= viewLeft) {
    // The head as upright strokes, widening away from its point.
    for (std::int32_t i = 1; i <= G::kTweenArrowHead; ++i) surface.Line(head - i, y - i, head - i, y + i + 1);
  }
}

void CTimeLinePainter::DrawCurrentCell(CTimeLineSurface& surface) const {
  const CPoint cell = m_state.m_currentCell;
  if (cell.x - m_state.m_firstFrame < 0 || cell.y - m_state.m_firstLayer < 0) return;
  const std::int32_t left = m_geometry.FrameLeft(cell.x);
  const std::int32_t top = m_geometry.RowTop(cell.y);
  surface.Fill(left + 1, top + 1, left + G::kFrameWidth, top + G::kRowHeight, m_colors.selection);
}

void CTimeLinePainter::DrawKeyFrameMarks(CTimeLineSurface& surface) const {
  for (std::int32_t j = FirstRow(); j < RowsEnd(m_state.GetLayerCount()); ++j) {
    if (!RowReachesArea(j)) continue;
    const CTimeLineLayer& layer = m_state.m_layers[static_cast<std::size_t>(j)];
    const std::int32_t top = m_geometry.RowTop(j) + G::kMarkTop;
    const std::int32_t lastFrame = std::min({layer.GetFrameCount() - 1, m_lastFrame, LastFrameInArea()});
    for (std::int32_t k = std::max({m_state.m_firstFrame, 0, FirstFrameInArea()}); k <= lastFrame; ++k) {
      const std::int32_t left = m_geometry.FrameLeft(k) + G::kMarkLeft;
      const std::int32_t kind = layer.GetFrameKind(k);
      if (kind == FRAME_HOLLOW_KEY) {
        surface.Box(left, top, left + G::kMarkWidth, top + G::kMarkHeight);
      } else if (kind == FRAME_SOLID_KEY) {
        surface.Fill(left, top, left + G::kMarkWidth, top + G::kMarkHeight, Rgb(timeline_style::kInk));
      }
    }
  }
}

void CTimeLinePainter::DrawFlagBoxes(CTimeLineSurface& surface) const {
  for (std::int32_t j = FirstRow(); j < RowsEnd(G::kMaxPaintedLayers); ++j) {
    if (!RowReachesArea(j)) continue;
    const std::int32_t top = m_geometry.RowTop(j) + G::kFlagBoxTop;
    const std::int32_t left = G::kFlagBoxLeft;
    const std::int32_t right = left + G::kFlagBoxSize;
    if (m_state.m_layers[static_cast<std::size_t>(j)].GetFlag()) {
      surface.Fill(left, top, right, top + G::kFlagBoxSize, Rgb(timeline_style::kInk));
    } else {
      surface.Box(left, top, right, top + G::kFlagBoxSize);
    }
  }
}

void CTimeLinePainter::DrawEyes(CTimeLineSurface& surface) const {
  for (std::int32_t j = FirstRow(); j < RowsEnd(G::kMaxPaintedLayers); ++j) {
    if (!RowReachesArea(j)) continue;
    const std::int32_t top = m_geometry.RowTop(j) + G::kEyeTop;
    if (m_state.m_layers[static_cast<std::size_t>(j)].IsVisible()) {
      DrawOpenEye(surface, G::kEyeLeft, top);
    } else {
      DrawClosedEye(surface, G::kEyeLeft, top);
    }
  }
}

// An almond outline round a 3 by 3 pupil, symmetric about the box's middle
// pixel, which the pupil covers.
void CTimeLinePainter::DrawOpenEye(CTimeLineSurface& surface, std::int32_t left, std::int32_t top) {
  const QColor ink = Rgb(timeline_style::kInk);
  surface.SetPen(ink);
  const std::int32_t right = left + G::kEyeSize - 1;
  surface.Line(left + 3, top + 2, right - 2, top + 2);
  surface.Line(left + 3, top + 8, right - 2, top + 8);
  for (const std::int32_t y : {top + 3, top + 7}) {
    surface.Line(left + 1, y, left + 3, y);
    surface.Line(right - 2, y, right, y);
  }
  surface.Line(left, top + 4, left, top + 7);
  surface.Line(right, top + 4, right, top + 7);
  surface.Fill(left + 4, top + 4, left + 7, top + 7, ink);
}

// The lower lid alone: an arc under the middle, which stays the label's colour.
void CTimeLinePainter::DrawClosedEye(CTimeLineSurface& surface, std::int32_t left, std::int32_t top) {
  surface.SetPen(Rgb(timeline_style::kOutline));
  const std::int32_t right = left + G::kEyeSize - 1;
  surface.Line(left, top + 5, left + 2, top + 5);
  surface.Line(right - 1, top + 5, right + 1, top + 5);
  surface.Line(left + 2, top + 6, left + 4, top + 6);
  surface.Line(right - 3, top + 6, right - 1, top + 6);
  surface.Line(left + 4, top + 7, right - 3, top + 7);
}

// The line is left out while the playhead's frame lies left of the view.
void CTimeLinePainter::DrawPlayhead(CTimeLineSurface& surface) const {
  if (m_state.m_playheadFrame < 0) return;
  const std::int32_t x = m_geometry.PlayheadX(m_state.m_playheadFrame);
  if (x <= G::kLabelWidth) return;
  surface.SetPen(Rgb(timeline_style::kPlayhead));
  surface.Line(x, 0, x, m_geometry.Height());
}
