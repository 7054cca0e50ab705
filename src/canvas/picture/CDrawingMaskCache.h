#pragma once

#include <QImage>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "canvas/navigation/CViewTransform.h"
#include "framework/CPoint.h"
#include "model/CBezierPath.h"

// Which pixels a drawing's curves cover at one size, scale and place, one bit
// a pixel, kept for the drawings shown lately. Every curve is opaque black,
// aliased, so the picture of several drawings is white with black wherever
// any of their masks has a bit: a frame of an animation is put together from
// its layers' masks without stroking a curve, as long as its drawings were
// shown before at that view.
//
// A mask is found by the drawing's points, not by where the drawing lives:
// a drawing edited since has other points and gets a new mask, and the old
// one ages out. The cache holds at most a given number of bytes of masks and
// drops the least recently used first.
//
// Masks may also be made elsewhere (MakeMask is safe to run on any thread,
// each with its own scratch image) and handed in with Adopt, so that frames
// about to be shown find theirs.
class CDrawingMaskCache {
 public:
  // About a thousand masks of a full-HD view.
  static constexpr std::size_t kDefaultLimitBytes = std::size_t{256} << 20;

  // One bit a pixel, rows of whole 64-bit words, the first pixel of a row
  // in the lowest bit of its first word.
  struct Mask {
    QSize size;
    std::size_t wordsPerRow = 0;
    std::vector<std::uint64_t> bits;
  };

  // What a mask is found by besides the drawing's points: the points'
  // hash, the size and the view.
  struct Key {
    std::uint64_t hash = 0;
    QSize size;
    double scale = 1.0;
    std::int64_t placeX = 0;
    std::int64_t placeY = 0;
    friend bool operator==(const Key&, const Key&) = default;
  };

  explicit CDrawingMaskCache(std::size_t limitBytes = kDefaultLimitBytes) : m_limitBytes(limitBytes) {}

  static Key KeyOf(std::span<const CBezierPath> paths, QSize size, const CViewTransform& view,
                   std::int64_t skip = -1);
  // Paints the paths but the one at `skip` as PaintCanvas strokes them and
  // packs what they cover into `into`. `scratch` is where they are painted
  // and may be kept from one call to the next. Gives up, leaving `into`
  // incomplete, and answers false, as soon as `cancelled` answers true
  // between two paths.
  static bool MakeMask(Mask& into, std::span<const CBezierPath> paths, QSize size, const CViewTransform& view,
                       std::int64_t skip, QImage& scratch, const std::function<bool()>& cancelled = {});

  // The bytes a mask of that size takes.
  static std::size_t BytesFor(QSize size);
  // Sets `into` to an empty mask of the size, every pixel background.
  static void Clear(Mask& into, QSize size);
  // Adds the pixels that the drawing's paths cover, leaving out the path at
  // `skip` (none when negative), painted as PaintCanvas strokes them.
  void AddDrawing(Mask& into, std::span<const CBezierPath> paths, const CViewTransform& view,
                  std::int64_t skip = -1);
  // Writes the mask's pixels inside `area` (the whole image when empty) into
  // an image of its size: curve colour where a bit is set, background
  // elsewhere.
  static void Expand(const Mask& mask, QImage& image, const QRect& area = {});

  // Makes the masks of those drawings that have none kept, at the size and
  // view, on up to `threads` threads at once (the calling one among them),
  // so that adding them afterwards finds them; each counts as a miss.
  void MakeMissing(std::span<const std::vector<CBezierPath>* const> drawings, QSize size,
                   const CViewTransform& view, int threads);
  // Whether the mask of the drawing at the view is kept; does not count as
  // a use.
  bool Holds(const Key& key, std::span<const CBezierPath> paths) const;
  // Keeps a mask made elsewhere of exactly these paths at the view, as
  // recently used, unless one is kept already.
  void Adopt(std::span<const CBezierPath> paths, const CViewTransform& view, Mask mask);
  std::size_t LimitBytes() const { return m_limitBytes; }

  std::size_t HeldBytes() const { return m_heldBytes; }
  // Masks made and masks found again; for tests and benchmarks.
  std::int64_t Misses() const { return m_misses; }
  std::int64_t Hits() const { return m_hits; }

 private:
  struct Entry {
    Key key;
    // The paths' points one after the other, and each path's count.
    std::vector<CPoint> points;
    std::vector<std::size_t> counts;
    Mask mask;
    std::uint64_t lastUse = 0;
  };

  const Mask& MaskOf(std::span<const CBezierPath> paths, QSize size, const CViewTransform& view,
                     std::int64_t skip);
  const Entry* Find(const Key& key, std::span<const CBezierPath> paths, std::int64_t skip) const;
  // Adds the entry of the paths with its mask, as the most recently used.
  const Mask& Keep(const Key& key, std::span<const CBezierPath> paths, std::int64_t skip, Mask mask);
  void MakeRoom(std::size_t bytes);

  std::size_t m_limitBytes;
  std::size_t m_heldBytes = 0;
  std::vector<Entry> m_entries;
  // Where a mask is painted before it is packed; kept between misses.
  QImage m_scratch;
  std::uint64_t m_clock = 0;
  std::int64_t m_misses = 0;
  std::int64_t m_hits = 0;
};
