#pragma once

#include <QRect>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <vector>

// Which items can reach which part of an image: the image cut into square
// tiles, each listing the items whose rectangle meets it, so that finding
// what reaches an area looks only at the items listed in the tiles under it
// instead of at every item. An item is an index with one rectangle of image
// pixels at a time.
class CReachGrid {
 public:
  // Side of a square tile in pixels.
  static constexpr int kTile = 64;

  // An image of this size, no item in it.
  void Reset(QSize size);

  // Lists the item in the tiles its rectangle meets, after taking it out of
  // those of the rectangle it had (`was`, empty when it had none).
  void Move(std::size_t item, const QRect& was, const QRect& now);
  void Remove(std::size_t item, const QRect& was) { Move(item, was, {}); }

  // The items listed in the tiles the area meets, each once, in increasing
  // order; their rectangles meet those tiles, not necessarily the area.
  std::vector<std::size_t> Near(const QRect& area) const;

 private:
  struct TileRange {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
  };
  TileRange TilesMeeting(const QRect& area) const;

  int m_columns = 0;
  int m_rows = 0;
  std::vector<std::vector<std::uint32_t>> m_tiles;  // row by row
};
