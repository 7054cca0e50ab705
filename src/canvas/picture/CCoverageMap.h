#pragma once

#include <QImage>
#include <QRectF>
#include <QSize>

#include <cstdint>
#include <vector>

// Which tiles of an image are known to be wholly the curve colour, so that a
// stroke that can only colour pixels there may be left out: every curve is
// the same opaque colour, aliased, so painting it again over such pixels
// changes nothing. The knowledge is conservative: a tile counts as covered
// only once Refresh has seen every one of its pixels in the curve colour,
// and pixels outside the image count as covered, since nothing painted there
// shows.
class CCoverageMap {
 public:
  // Side of a square tile in pixels.
  static constexpr int kTile = 4;

  // An image of this size, nothing known to be covered.
  void Reset(QSize size);

  // Whether every pixel of the image that meets the area (in the image's
  // pixel coordinates) is known to be covered.
  bool Covered(const QRectF& area) const;
  // Whether any tile is known to be covered.
  bool AnyCovered() const { return m_coveredTiles > 0; }

  // The pixels meeting the area may have changed; Refresh looks at them again.
  void Touch(const QRectF& area);
  // Looks again at the touched tiles of the image (of the size given to
  // Reset) not yet known to be covered. What it finds is used at once when
  // `now` or when it is much; otherwise it waits for more, since making
  // use of it takes a pass over all tiles.
  void Refresh(const QImage& image, bool now = true);

 private:
  struct TileRange {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
  };
  TileRange TilesMeeting(const QRectF& area) const;
  bool TileIsCovered(const QImage& image, int column, int row) const;
  void Recount();

  QSize m_size;
  int m_columns = 0;
  int m_rows = 0;
  std::vector<std::uint8_t> m_covered;  // by tile, row by row
  std::vector<std::uint8_t> m_touched;  // by tile
  std::vector<int> m_touchedTiles;
  // Uncovered tiles above and left of each grid corner, (m_rows + 1) x (m_columns + 1).
  std::vector<std::int32_t> m_uncoveredSums;
  std::int64_t m_coveredTiles = 0;
  std::int64_t m_uncounted = 0;  // tiles found covered since the sums were made
};
