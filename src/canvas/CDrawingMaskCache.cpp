/*
 * Keeps drawings as masks of one bit per pixel, so that a frame of several drawings is put
 * together by OR-ing words instead of stroking every curve again. Clear sizes and zeroes a target,
 * AddDrawing merges drawings into it, and Expand turns the result into pixels. AddDrawing gets its
 * mask from MaskOf, which searches the held entries by points, size and view, and on a miss
 * renders one through Make. MakeRoom then drops the least recently used entries to keep the held
 * bytes within the limit.
 */
#include "canvas/CDrawingMaskCache.h"

#include <QPainter>

#include <algorithm>
#include <bit>
#include <cstring>

#include "canvas/CanvasPainter.h"
#include "canvas/CanvasStyle.h"

namespace {

bool SameView(const CViewTransform& a, const CViewTransform& b) {
  return a.Scale() == b.Scale() && a.PlaceX() == b.PlaceX() && a.PlaceY() == b.PlaceY();
}

// A negative skip leaves no path out, since an index never equals it.
bool Skipped(std::size_t i, std::int64_t skip) { return static_cast<std::int64_t>(i) == skip; }

// A hash of the points of the paths shown; equal drawings hash alike, and
// the points are compared in full before a mask is taken as theirs.
std::uint64_t HashOf(std::span<const CBezierPath> paths, std::int64_t skip) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
  std::uint64_t hash = paths.size();
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (Skipped(i, skip)) continue;
    const std::vector<CPoint>& points = paths[i].m_points;
    hash = (hash ^ points.size()) * kMultiplier;
    for (const CPoint p : points) {
      // Rotating before each step makes the order of coordinates count, so (1, 2) and (2, 1) take
      // different steps. Overflow simply wraps, as the arithmetic is unsigned.
      hash = (std::rotl(hash, 29) ^ static_cast<std::uint64_t>(p.x)) * kMultiplier;
      hash = (std::rotl(hash, 29) ^ static_cast<std::uint64_t>(p.y)) * kMultiplier;
    }
  }
  return hash;
}

// The entry's points lie end to end in one list, and the counts mark where each path stops: paths
// of 3 and 4 points differ from paths of 4 and 3 even when the joined lists match.
bool SameDrawing(const std::vector<CPoint>& points, const std::vector<std::size_t>& counts,
                 std::span<const CBezierPath> paths, std::int64_t skip) {
  std::size_t path = 0;
  std::size_t at = 0;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (Skipped(i, skip)) continue;
    const std::vector<CPoint>& own = paths[i].m_points;
    if (path >= counts.size() || counts[path] != own.size()) return false;
    if (!own.empty() && std::memcmp(own.data(), points.data() + at, own.size() * sizeof(CPoint)) != 0) return false;
    at += own.size();
    ++path;
  }
  // Fails when the entry holds further paths after those matched.
  return path == counts.size();
}

std::size_t BytesOf(const CDrawingMaskCache::Mask& mask) { return mask.bits.size() * sizeof(std::uint64_t); }

}  // namespace

void CDrawingMaskCache::Clear(Mask& into, QSize size) {
  into.size = size;
  // Rounds up to whole words: a width of 64 takes one word, 65 takes two. An invalid QSize has
  // negative sides, which count as 0 here.
  into.wordsPerRow = (static_cast<std::size_t>(std::max(size.width(), 0)) + 63) / 64;
  into.bits.assign(into.wordsPerRow * static_cast<std::size_t>(std::max(size.height(), 0)), 0);
}

void CDrawingMaskCache::AddDrawing(Mask& into, std::span<const CBezierPath> paths, const CViewTransform& view,
                                   std::int64_t skip) {
  const Mask& mask = MaskOf(paths, into.size, view, skip);
  // Both masks were laid out by Clear for the same size, so their words line up one to one.
  for (std::size_t i = 0; i < into.bits.size(); ++i) into.bits[i] |= mask.bits[i];
}

// An empty area means the whole image. The image needs 32-bit pixels and must not be larger than
// the mask, as only the image's bounds are checked.
void CDrawingMaskCache::Expand(const Mask& mask, QImage& image, const QRect& area) {
  const QRect part = area.isEmpty() ? image.rect() : area & image.rect();
  for (int y = part.top(); y <= part.bottom(); ++y) {
    const std::uint64_t* row = mask.bits.data() + static_cast<std::size_t>(y) * mask.wordsPerRow;
    auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = part.left(); x <= part.right(); ++x) {
      // Pixel 70 is bit 6 of the row's word 1.
      const bool covered = (row[static_cast<unsigned>(x) / 64] >> (static_cast<unsigned>(x) % 64)) & 1U;
      pixels[x] = covered ? canvas_style::kCurve : canvas_style::kBackground;
    }
  }
}

// The returned reference is good only until the next call, which may erase or move entries.
const CDrawingMaskCache::Mask& CDrawingMaskCache::MaskOf(std::span<const CBezierPath> paths, QSize size,
                                                         const CViewTransform& view, std::int64_t skip) {
  const std::uint64_t hash = HashOf(paths, skip);
  ++m_clock;
  for (Entry& entry : m_entries) {
    if (entry.hash == hash && entry.size == size && SameView(entry.view, view) &&
        SameDrawing(entry.points, entry.counts, paths, skip)) {
      entry.lastUse = m_clock;
      ++m_hits;
      return entry.mask;
    }
  }
  Entry entry;
  entry.hash = hash;
  entry.size = size;
  entry.view = view;
  entry.lastUse = m_clock;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (Skipped(i, skip)) continue;
    entry.points.insert(entry.points.end(), paths[i].m_points.begin(), paths[i].m_points.end());
    entry.counts.push_back(paths[i].m_points.size());
  }
  Make(entry, paths, skip);
  ++m_misses;
  MakeRoom(BytesOf(entry.mask));
  m_heldBytes += BytesOf(entry.mask);
  m_entries.push_back(std::move(entry));
  return m_entries.back().mask;
}

void CDrawingMaskCache::Make(Entry& entry, std::span<const CBezierPath> paths, std::int64_t skip) {
  if (m_scratch.size() != entry.size) m_scratch = QImage(entry.size, QImage::Format_ARGB32_Premultiplied);
  // The scratch image still holds the drawing rendered before.
  m_scratch.fill(canvas_style::kBackground);
  {
    // The painter's scope ends before the pixels are read, so that all drawing has reached the
    // image.
    QPainter painter(&m_scratch);
    painter.setRenderHint(QPainter::Antialiasing, false);
    ApplyView(painter, entry.view);
    for (std::size_t i = 0; i < paths.size(); ++i) {
      if (!Skipped(i, skip)) paths[i].Draw(painter);
    }
  }
  Clear(entry.mask, entry.size);
  for (int y = 0; y < entry.size.height(); ++y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(m_scratch.constScanLine(y));
    std::uint64_t* row = entry.mask.bits.data() + static_cast<std::size_t>(y) * entry.mask.wordsPerRow;
    // A word at a time, without branches, which the compiler can vectorise.
    for (int x0 = 0; x0 < entry.size.width(); x0 += 64) {
      // The last word may be partial: at width 70 it takes 6 pixels and its upper bits stay zero.
      const int n = std::min(64, entry.size.width() - x0);
      std::uint64_t word = 0;
      for (int i = 0; i < n; ++i) word |= std::uint64_t{pixels[x0 + i] != canvas_style::kBackground} << i;
      row[static_cast<std::size_t>(x0) / 64] = word;
    }
  }
}

void CDrawingMaskCache::MakeRoom(std::size_t bytes) {
  // The mask about to be added always stays, even past the limit: a frame
  // is still put together when one mask alone is larger.
  while (!m_entries.empty() && m_heldBytes + bytes > m_limitBytes) {
    const auto oldest = std::min_element(m_entries.begin(), m_entries.end(),
                                         [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    // The bytes must be taken off before erase, which invalidates the iterator.
    m_heldBytes -= BytesOf(oldest->mask);
    m_entries.erase(oldest);
  }
}
