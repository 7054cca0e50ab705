#include "timeline/CTimeLineImage.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "timeline/CTimeLineGeometry.h"

namespace {
using G = CTimeLineGeometry;

// The frame columns start right of the label separator; they move under a
// horizontal scroll, the labels do not.
constexpr std::int32_t kFramesLeft = G::kLabelWidth + 1;
// The rows start under the header's bottom line; they move under a vertical
// scroll, the header does not.
constexpr std::int32_t kRowsTop = G::kHeaderHeight + 1;

}  // namespace

const QImage& CTimeLineImage::Render(const CTimeLineState& state, QSize size, CTimeLinePainter::SystemColors colors,
                                     const QFont& font) {
  if (size.isEmpty()) {
    m_image = QImage();
    m_valid = false;
    return m_image;
  }
  if (CanScroll(state, size, colors, font)) {
    Scroll(state);
    KeepShown(state);
    return m_image;
  }
  if (m_image.size() != size) m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
  m_colors = colors;
  m_font = font;
  PaintAll(state);
  KeepShown(state);
  m_valid = true;
  return m_image;
}

bool CTimeLineImage::CanScroll(const CTimeLineState& state, QSize size, CTimeLinePainter::SystemColors colors,
                               const QFont& font) const {
  return m_valid && m_image.size() == size && m_image.isDetached() && colors == m_colors && font == m_font &&
         SameExceptOrigin(state);
}

// A row partly in view at the bottom counts, and one more for safety.
void CTimeLineImage::KeepShown(const CTimeLineState& state) {
  const std::int32_t count = state.GetLayerCount();
  const std::int32_t first = std::clamp(state.m_firstLayer, 0, count);
  const std::int32_t end = std::clamp(state.Geometry(m_image.width(), m_image.height()).LastVisibleRow() + 2, first, count);
  m_shown.m_currentCell = state.m_currentCell;
  m_shown.m_firstFrame = state.m_firstFrame;
  m_shown.m_firstLayer = state.m_firstLayer;
  m_shown.m_frameCount = state.m_frameCount;
  m_shown.m_playheadFrame = state.m_playheadFrame;
  m_shown.m_layers.assign(state.m_layers.begin() + first, state.m_layers.begin() + end);
  m_shownFirstLayer = first;
  m_shownLayerCount = count;
}

bool CTimeLineImage::SameExceptOrigin(const CTimeLineState& state) const {
  if (state.m_currentCell != m_shown.m_currentCell || state.m_frameCount != m_shown.m_frameCount ||
      state.m_playheadFrame != m_shown.m_playheadFrame || state.GetLayerCount() != m_shownLayerCount) {
    return false;
  }
  const auto first = state.m_layers.begin() + m_shownFirstLayer;
  return std::equal(m_shown.m_layers.begin(), m_shown.m_layers.end(), first);
}

// One direction at a time, and only while some of the kept pixels stay in view.
void CTimeLineImage::Scroll(const CTimeLineState& state) {
  const std::int32_t frames = state.m_firstFrame - m_shown.m_firstFrame;
  const std::int32_t layers = state.m_firstLayer - m_shown.m_firstLayer;
  if (frames == 0 && layers == 0) return;
  const std::int32_t horizontal = -frames * G::kFrameWidth;
  const std::int32_t vertical = -layers * G::kRowHeight;
  if (layers == 0 && std::abs(frames) < (m_image.width() - kFramesLeft) / G::kFrameWidth) {
    ScrollHorizontally(state, horizontal);
  } else if (frames == 0 && std::abs(layers) < (m_image.height() - kRowsTop) / G::kRowHeight) {
    ScrollVertically(state, vertical);
  } else {
    PaintAll(state);
  }
}

// The header, the labels with any name that runs past them, and the strip
// that came into view are painted afresh, each widened by a frame, as is the
// right edge, where the last column is cut.
void CTimeLineImage::ScrollHorizontally(const CTimeLineState& state, std::int32_t shift) {
  const std::int32_t width = m_image.width();
  const std::int32_t height = m_image.height();
  MoveColumns(kFramesLeft, shift);
  const std::int32_t labels = std::max(kFramesLeft, NamesRight(state)) + G::kFrameWidth + std::max(shift, 0);
  const std::int32_t right = width + std::min(shift, 0) - 2 * G::kFrameWidth;
  PaintRect(state, QRect(labels, 0, right - labels, G::kHeaderHeight + G::kRowHeight));
  PaintRect(state, QRect(0, 0, labels, height));
  PaintRect(state, QRect(right, 0, width - right, height));
}

// The header and the strip that came into view are painted afresh, each
// widened by a row, as is the bottom, where the last row is cut.
void CTimeLineImage::ScrollVertically(const CTimeLineState& state, std::int32_t shift) {
  const std::int32_t width = m_image.width();
  const std::int32_t height = m_image.height();
  MoveLines(kRowsTop, shift);
  const std::int32_t top = kRowsTop + G::kRowHeight + std::max(shift, 0);
  const std::int32_t bottom = height + std::min(shift, 0) - 2 * G::kRowHeight;
  PaintRect(state, QRect(0, 0, width, top));
  PaintRect(state, QRect(0, bottom, width, height - bottom));
}

// Moves the pixels of every line from column left on by shift columns;
// what moves past either end is dropped.
void CTimeLineImage::MoveColumns(std::int32_t left, std::int32_t shift) {
  const std::int32_t count = m_image.width() - left - std::abs(shift);
  if (count <= 0) return;
  const std::int32_t from = shift > 0 ? left : left - shift;
  const std::int32_t to = shift > 0 ? left + shift : left;
  for (std::int32_t y = 0; y < m_image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(m_image.scanLine(y));
    std::memmove(line + to, line + from, static_cast<std::size_t>(count) * sizeof(QRgb));
  }
}

// Moves the lines from top on by shift lines; what moves past either end is dropped.
void CTimeLineImage::MoveLines(std::int32_t top, std::int32_t shift) {
  const std::int32_t height = m_image.height();
  const auto bytes = static_cast<std::size_t>(m_image.bytesPerLine());
  if (shift > 0) {
    for (std::int32_t y = height - 1; y >= top + shift; --y) std::memcpy(m_image.scanLine(y), m_image.scanLine(y - shift), bytes);
  } else {
    for (std::int32_t y = top; y < height + shift; ++y) std::memcpy(m_image.scanLine(y), m_image.scanLine(y - shift), bytes);
  }
}

// Every pixel is painted over, so the old picture needs no white fill first.
void CTimeLineImage::PaintAll(const CTimeLineState& state) {
  CTimeLinePainter(state, m_image.width(), m_image.height(), m_colors).DrawImage(m_image, m_font);
}

void CTimeLineImage::PaintRect(const CTimeLineState& state, QRect rect) {
  CTimeLinePainter(state, m_image.width(), m_image.height(), m_colors).DrawImage(m_image, m_font, rect);
}

std::int32_t CTimeLineImage::NamesRight(const CTimeLineState& state) const {
  const CTimeLineGeometry geometry = state.Geometry(m_image.width(), m_image.height());
  const std::int32_t first = std::max(state.m_firstLayer, 0);
  const std::int32_t end = std::min({state.GetLayerCount(), geometry.LastVisibleRow() + 1, G::kMaxPaintedLayers});
  const QFontMetrics metrics(m_font, &m_image);
  std::int32_t right = 0;
  for (std::int32_t j = first; j < end; ++j) {
    const QRect bounds = metrics.boundingRect(state.m_layers[static_cast<std::size_t>(j)].GetName());
    right = std::max(right, G::kTextInset + bounds.right() + 1);
  }
  return right;
}
