/*
 * Tracks which 4 by 4 pixel tiles of an image are wholly the curve colour, so that callers can ask
 * whether an area is already covered. Touch queues tiles whose pixels may have changed, Refresh
 * reads the queued tiles from the image, and Recount turns the result into running sums. Covered
 * answers from those sums alone, so it sees new coverage only after a Recount. Reset must set the
 * size before the image is refreshed.
 */
#include "canvas/picture/CCoverageMap.h"

#include <algorithm>
#include <cmath>

#include "canvas/CanvasStyle.h"

void CCoverageMap::Reset(QSize size) {
  m_size = size.isValid() ? size : QSize(0, 0);
  // Rounds up, so a width of 10 gives 3 columns, the last only 2 pixels wide.
  m_columns = (m_size.width() + kTile - 1) / kTile;
  m_rows = (m_size.height() + kTile - 1) / kTile;
  const std::size_t tiles = static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows);
  m_covered.assign(tiles, 0);
  m_touched.assign(tiles, 0);
  m_touchedTiles.clear();
  m_coveredTiles = 0;
  m_uncounted = 0;
  // Sizes the sums for the new grid, which Covered indexes by m_columns.
  Recount();
}

CCoverageMap::TileRange CCoverageMap::TilesMeeting(const QRectF& area) const {
  // Whole pixels meeting the area, edges included; a NaN compares false and
  // so meets nothing.
  const double left = std::floor(area.left());
  const double right = std::floor(area.right());
  const double top = std::floor(area.top());
  const double bottom = std::floor(area.bottom());
  if (!(left < m_size.width() && right >= 0 && top < m_size.height() && bottom >= 0)) return {};
  // Clamping before the cast keeps far-off coordinates within int: -3 to 9 on a width of 10 gives
  // columns 0 to 2.
  const auto column = [](double x, int size) { return static_cast<int>(std::clamp(x, 0.0, size - 1.0)) / kTile; };
  return TileRange{column(left, m_size.width()), column(top, m_size.height()), column(right, m_size.width()),
                   column(bottom, m_size.height())};
}

bool CCoverageMap::Covered(const QRectF& area) const {
  const TileRange r = TilesMeeting(area);
  if (r.right < r.left || r.bottom < r.top) return true;
  const int stride = m_columns + 1;
  const auto sum = [&](int row, int column) {
    return m_uncoveredSums[static_cast<std::size_t>(row * stride + column)];
  };
  // Uncovered tiles in the rectangle, from four corner sums. For columns 1 to 2 of row 0 with only
  // tile 2 uncovered: 1 - 0 - 0 + 0 = 1, so not covered.
  return sum(r.bottom + 1, r.right + 1) - sum(r.top, r.right + 1) - sum(r.bottom + 1, r.left) + sum(r.top, r.left) == 0;
}

void CCoverageMap::Touch(const QRectF& area) {
  const TileRange r = TilesMeeting(area);
  for (int row = r.top; row <= r.bottom; ++row) {
    for (int column = r.left; column <= r.right; ++column) {
      const std::size_t tile = static_cast<std::size_t>(row * m_columns + column);
      // A covered tile is not queued again and stays covered until Reset, so the marks hold only
      // while painting leaves curve pixels black.
      if (m_touched[tile] || m_covered[tile]) continue;
      m_touched[tile] = 1;
      m_touchedTiles.push_back(static_cast<int>(tile));
    }
  }
}

bool CCoverageMap::TileIsCovered(const QImage& image, int column, int row) const {
  const int left = column * kTile;
  const int right = std::min(left + kTile, m_size.width());
  const int top = row * kTile;
  const int bottom = std::min(top + kTile, m_size.height());
  for (int y = top; y < bottom; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = left; x < right; ++x) {
      if (line[x] != canvas_style::kCurve) return false;
    }
  }
  return true;
}

void CCoverageMap::Refresh(const QImage& image, bool now) {
  if (image.size() != m_size || image.depth() != 32) {
    // Not the image this map describes: nothing is known to be covered.
    Reset(m_size);
    return;
  }
  for (const int tile : m_touchedTiles) {
    const std::size_t t = static_cast<std::size_t>(tile);
    m_touched[t] = 0;
    if (m_covered[t] || !TileIsCovered(image, tile % m_columns, tile / m_columns)) continue;
    m_covered[t] = 1;
    ++m_coveredTiles;
    // Until the next Recount the sums still count this tile as uncovered, which can only make
    // Covered answer false.
    ++m_uncounted;
  }
  m_touchedTiles.clear();
  // Worth a pass over all tiles once half a row's worth has been found.
  if (m_uncounted > 0 && (now || 2 * m_uncounted >= m_columns)) Recount();
}

void CCoverageMap::Recount() {
  m_uncounted = 0;
  const int stride = m_columns + 1;
  m_uncoveredSums.assign(static_cast<std::size_t>((m_rows + 1) * stride), 0);
  for (int row = 0; row < m_rows; ++row) {
    std::int32_t inRow = 0;
    for (int column = 0; column < m_columns; ++column) {
      inRow += m_covered[static_cast<std::size_t>(row * m_columns + column)] ? 0 : 1;
      m_uncoveredSums[static_cast<std::size_t>((row + 1) * stride + column + 1)] =
          m_uncoveredSums[static_cast<std::size_t>(row * stride + column + 1)] + inRow;
    }
  }
}
