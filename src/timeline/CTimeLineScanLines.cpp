#include "timeline/CTimeLineScanLines.h"

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "timeline/CTimeLineState.h"
#include "timeline/TimeLineFrameKind.h"
#include "timeline/TimeLineSpans.h"
#include "timeline/TimeLineStyle.h"

namespace {
using G = CTimeLineGeometry;
using namespace timeline_style;

// Lines of a row, counted from its top grid line.
constexpr std::int32_t kMarkFirstLine = G::kMarkTop;
constexpr std::int32_t kMarkLastLine = G::kMarkTop + G::kMarkHeight - 1;

// Areas up to this many bytes stay in the caches from one paint to the next.
constexpr std::size_t kCachedBytes = std::size_t{4} << 20;

// Copies count pixels with stores that go around the caches: a large
// picture would be read into them line by line only to be overwritten. Only
// whole cache lines are streamed; a part of one would have to be merged with
// memory.
void StreamPixels(QRgb* to, const QRgb* from, std::size_t count) {
#if defined(__SSE2__)
  constexpr std::size_t kCacheLine = 64;
  constexpr std::size_t kPerStore = sizeof(__m128i) / sizeof(QRgb);
  constexpr std::size_t kPerLine = kCacheLine / sizeof(QRgb);
  std::size_t k = 0;
  for (; k < count && reinterpret_cast<std::uintptr_t>(to + k) % kCacheLine != 0; ++k) to[k] = from[k];
  for (; k + kPerLine <= count; k += kPerLine) {
    for (std::size_t part = 0; part < kPerLine; part += kPerStore) {
      _mm_stream_si128(reinterpret_cast<__m128i*>(to + k + part),
                       _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + k + part)));
    }
  }
  for (; k < count; ++k) to[k] = from[k];
#else
  std::memcpy(to, from, count * sizeof(QRgb));
#endif
}

void FinishStreaming() {
#if defined(__SSE2__)
  _mm_sfence();
#endif
}
}  // namespace

CTimeLineScanLines::CTimeLineScanLines(const CTimeLineState& state, const CTimeLineGeometry& geometry, QRgb selection)
    : m_state(state),
      m_geometry(geometry),
      m_selection(selection),
      m_lastFrame(geometry.LastVisibleFrame()),
      m_lastRow(geometry.LastVisibleRow()),
      m_rowsBottom(geometry.RowsBottom()) {}

void CTimeLineScanLines::Write(QImage& image, QRect area) {
  area &= image.rect();
  if (area.isEmpty()) return;
  m_left = area.left();
  m_right = area.right() + 1;
  ComposeBackground();
  auto* const pixels = reinterpret_cast<QRgb*>(image.bits());
  const std::ptrdiff_t stride = image.bytesPerLine() / static_cast<std::ptrdiff_t>(sizeof(QRgb));
  const auto width = static_cast<std::size_t>(m_right - m_left);
  const bool stream = width * static_cast<std::size_t>(area.height()) * sizeof(QRgb) > kCachedBytes;
  const std::int32_t bottom = area.bottom() + 1;
  const std::int32_t lastRow = m_geometry.LayerAt(area.bottom());
  m_bars.clear();
  CollectBars(m_geometry.LayerAt(area.top()) - 1, m_bars);
  for (std::int32_t row = m_geometry.LayerAt(area.top()); row <= lastRow; ++row) {
    m_barsAbove.swap(m_bars);
    CollectBars(row, m_bars);
    const std::int32_t rowTop = m_geometry.RowTop(row);
    const std::int32_t first = std::max(rowTop, area.top());
    const std::int32_t end = std::min(rowTop + G::kRowHeight, bottom);
    if (first == rowTop) ComposeTop(row);
    ComposePlain(row);
    ComposeMarks(row);
    AddPlayhead(m_lines.plain);
    for (std::int32_t y = first; y < end; ++y) {
      const std::int32_t line = y - rowTop;
      const Line& source = line == 0                                       ? m_lines.top
                           : line < kMarkFirstLine || line > kMarkLastLine ? m_lines.plain
                           : line == kMarkFirstLine || line == kMarkLastLine ? m_lines.markEdge
                                                                             : m_lines.markMiddle;
      QRgb* const to = pixels + y * stride + m_left;
      if (stream) {
        StreamPixels(to, source.data(), width);
      } else {
        std::memcpy(to, source.data(), width * sizeof(QRgb));
      }
    }
  }
  if (stream) FinishStreaming();
}

// Every fifth frame is shaded and the grid's columns sit at fixed places,
// down to the last layer's row.
void CTimeLineScanLines::ComposeBackground() {
  m_background.assign(static_cast<std::size_t>(m_right - m_left), kBackground);
  const std::int32_t first = m_geometry.FirstVisibleMultiple(G::kShadeStep);
  const std::int32_t last = std::min(m_state.m_frameCount, m_lastFrame);
  if (first <= last) {
    const std::int32_t left = m_geometry.FrameLeft(first) + 1;
    for (std::int32_t k = 0; k <= (last - first) / G::kShadeStep; ++k) {
      const std::int32_t columnLeft = left + k * G::kShadeStep * G::kFrameWidth;
      Fill(m_background, columnLeft, columnLeft + G::kFrameWidth - 1, kFifthFrameShade);
    }
  }
  const std::int32_t columns = (m_geometry.Width() - G::kLabelWidth) / G::kFrameWidth;
  for (std::int32_t k = 1; k <= columns; ++k) {
    const std::int32_t x = G::kLabelWidth + k * G::kFrameWidth;
    Fill(m_background, x, x + 1, kGridLine);
  }
  for (Line* line : {&m_lines.top, &m_lines.plain, &m_lines.markEdge, &m_lines.markMiddle}) {
    line->resize(m_background.size());
  }
}

bool CTimeLineScanLines::IsLayerRow(std::int32_t row) const {
  return row >= std::max(m_state.m_firstLayer, 0) && row < std::min(m_state.GetLayerCount(), m_lastRow + 1);
}

void CTimeLineScanLines::CollectBars(std::int32_t row, std::vector<std::int32_t>& edges) const {
  edges.clear();
  if (!IsLayerRow(row)) return;
  const std::int32_t firstFrame = m_state.m_firstFrame;
  // Spans that open right of the area cannot reach it.
  const std::int32_t lastFrame = std::min(m_lastFrame, m_geometry.FrameAt(m_right) + 1);
  timeline_spans::ForEachShownSpan(m_state.m_layers[static_cast<std::size_t>(row)], firstFrame, lastFrame,
                                   [&](std::int32_t first, std::int32_t end) {
                                     const timeline_spans::BarEdges bar =
                                         timeline_spans::SpanBarEdges(m_geometry, firstFrame, m_lastFrame, first, end);
                                     if (bar.right <= bar.left) return;
                                     edges.push_back(bar.left);
                                     edges.push_back(bar.right);
                                   });
}

// The grid line across the rows, one above every row of the first layers and
// one under the last layer, with the bars' top and bottom edges on it.
void CTimeLineScanLines::ComposeTop(std::int32_t row) {
  Line& line = m_lines.top;
  const std::int32_t lastLine = std::min({m_lastRow, m_state.GetLayerCount(), G::kMaxPaintedLayers});
  if (row >= std::max(m_state.m_firstLayer, 0) && row <= lastLine) {
    std::fill(line.begin(), line.end(), kGridLine);
  } else if (m_geometry.RowTop(row) < m_rowsBottom) {
    line = m_background;
  } else {
    std::fill(line.begin(), line.end(), kBackground);
  }
  for (const std::vector<std::int32_t>* bars : {&m_barsAbove, &m_bars}) {
    for (std::size_t k = 0; k < bars->size(); k += 2) Fill(line, (*bars)[k], (*bars)[k + 1], kOutline);
  }
  AddPlayhead(line);
}

// Inside the bars white between their left and right edges; then the current cell.
void CTimeLineScanLines::ComposePlain(std::int32_t row) {
  Line& line = m_lines.plain;
  if (m_geometry.RowTop(row) < m_rowsBottom) {
    line = m_background;
  } else {
    std::fill(line.begin(), line.end(), kBackground);
  }
  for (std::size_t k = 0; k < m_bars.size(); k += 2) {
    const std::int32_t left = m_bars[k];
    const std::int32_t right = m_bars[k + 1];
    Fill(line, left + 1, right - 1, kBackground);
    Fill(line, left, left + 1, kOutline);
    Fill(line, right - 1, right, kOutline);
  }
  const CPoint cell = m_state.m_currentCell;
  if (cell.y == row && cell.x - m_state.m_firstFrame >= 0 && cell.y - m_state.m_firstLayer >= 0) {
    const std::int32_t left = m_geometry.FrameLeft(cell.x);
    Fill(line, left + 1, left + G::kFrameWidth, m_selection);
  }
}

// The marks lie over the plain line, before the playhead is added to it.
void CTimeLineScanLines::ComposeMarks(std::int32_t row) {
  m_lines.markEdge = m_lines.plain;
  m_lines.markMiddle = m_lines.plain;
  if (IsLayerRow(row)) {
    const CTimeLineLayer& layer = m_state.m_layers[static_cast<std::size_t>(row)];
    // Only the frames whose marks can reach the area's columns.
    const std::int32_t firstInArea = m_geometry.FrameAt(m_left - G::kMarkLeft - G::kMarkWidth) - 1;
    const std::int32_t lastInArea = m_geometry.FrameAt(m_right) + 1;
    const std::int32_t last = std::min({layer.GetFrameCount() - 1, m_lastFrame, lastInArea});
    for (std::int32_t k = std::max({m_state.m_firstFrame, 0, firstInArea}); k <= last; ++k) {
      const std::int32_t kind = layer.GetFrameKind(k);
      if (kind != FRAME_HOLLOW_KEY && kind != FRAME_SOLID_KEY) continue;
      const std::int32_t left = m_geometry.FrameLeft(k) + G::kMarkLeft;
      const std::int32_t right = left + G::kMarkWidth;
      if (kind == FRAME_SOLID_KEY) {
        Fill(m_lines.markEdge, left, right, kInk);
        Fill(m_lines.markMiddle, left, right, kInk);
      } else {
        Fill(m_lines.markEdge, left, right, kOutline);
        Fill(m_lines.markMiddle, left + 1, right - 1, kBackground);
        Fill(m_lines.markMiddle, left, left + 1, kOutline);
        Fill(m_lines.markMiddle, right - 1, right, kOutline);
      }
    }
  }
  AddPlayhead(m_lines.markEdge);
  AddPlayhead(m_lines.markMiddle);
}

// The line is left out while the playhead's frame lies left of the view.
void CTimeLineScanLines::AddPlayhead(Line& line) const {
  if (m_state.m_playheadFrame < 0) return;
  const std::int32_t x = m_geometry.PlayheadX(m_state.m_playheadFrame);
  if (x > G::kLabelWidth) Fill(line, x, x + 1, kPlayhead);
}

void CTimeLineScanLines::Fill(Line& line, std::int32_t l, std::int32_t r, QRgb value) const {
  l = std::max(l, m_left);
  r = std::min(r, m_right);
  if (l < r) std::fill(line.begin() + (l - m_left), line.begin() + (r - m_left), value);
}
