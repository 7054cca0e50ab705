/*
 * Keeps, for each tile of an image, the indices of the items whose rectangles meet it. Reset lays
 * out the tiles, Move changes an item's listings and Near gathers them; the latter two turn
 * rectangles into tiles through TilesMeeting, so listing and searching agree.
 */
#include "canvas/picture/CReachGrid.h"

#include <algorithm>

void CReachGrid::Reset(QSize size) {
  // Rounded up so that a partly filled last tile counts: a width of 130 gives 193 / 64 = 3
  // columns.
  m_columns = size.isEmpty() ? 0 : (size.width() + kTile - 1) / kTile;
  m_rows = size.isEmpty() ? 0 : (size.height() + kTile - 1) / kTile;
  m_tiles.assign(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows), {});
}

CReachGrid::TileRange CReachGrid::TilesMeeting(const QRect& area) const {
  if (area.isEmpty() || m_columns == 0) return {};
  TileRange range;
  range.left = std::max(area.left(), 0) / kTile;
  range.top = std::max(area.top(), 0) / kTile;
  range.right = std::min(area.right() / kTile, m_columns - 1);
  range.bottom = std::min(area.bottom() / kTile, m_rows - 1);
  // Division truncates towards zero, so a right edge at -10 would land in column 0; an area wholly
  // left of or above the image must meet no tile.
  if (area.right() < 0 || area.bottom() < 0) range.right = -1;
  return range;
}

// The old rectangle must be the one last given for the item, or it stays listed in tiles that are
// not visited here.
void CReachGrid::Move(std::size_t item, const QRect& was, const QRect& now) {
  if (was == now) return;
  const auto index = static_cast<std::uint32_t>(item);
  const TileRange from = TilesMeeting(was);
  for (int row = from.top; row <= from.bottom && from.left <= from.right; ++row) {
    for (int column = from.left; column <= from.right; ++column) {
      std::vector<std::uint32_t>& tile = m_tiles[static_cast<std::size_t>(row * m_columns + column)];
      // Swapped with the last: the order within a tile does not matter.
      const auto at = std::find(tile.begin(), tile.end(), index);
      if (at == tile.end()) continue;
      *at = tile.back();
      tile.pop_back();
    }
  }
  const TileRange to = TilesMeeting(now);
  for (int row = to.top; row <= to.bottom && to.left <= to.right; ++row) {
    for (int column = to.left; column <= to.right; ++column) {
      m_tiles[static_cast<std::size_t>(row * m_columns + column)].push_back(index);
    }
  }
}

std::vector<std::size_t> CReachGrid::Near(const QRect& area) const {
  std::vector<std::size_t> items;
  const TileRange range = TilesMeeting(area);
  for (int row = range.top; row <= range.bottom && range.left <= range.right; ++row) {
    for (int column = range.left; column <= range.right; ++column) {
      const std::vector<std::uint32_t>& tile = m_tiles[static_cast<std::size_t>(row * m_columns + column)];
      items.insert(items.end(), tile.begin(), tile.end());
    }
  }
  // An item spanning several tiles is gathered once from each, and unique removes only
  // neighbouring duplicates, so sorting comes first.
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());
  return items;
}
