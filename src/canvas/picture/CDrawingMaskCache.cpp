#include "canvas/picture/CDrawingMaskCache.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <optional>

#include "canvas/picture/CanvasPainter.h"
#include "canvas/CanvasStyle.h"
#include "canvas/picture/DrawingBounds.h"
#include "canvas/RepaintArea.h"
#include "canvas/picture/SideBySide.h"

namespace {

bool Skipped(std::size_t i, std::int64_t skip) { return static_cast<std::int64_t>(i) == skip; }

// A hash of the paths shown: of each one's point count and its first,
// middle and last points. Equal drawings hash alike, and the points are
// compared in full before a mask is taken as theirs, so drawings that
// differ elsewhere only cost that comparison; hashing every point would
// cost more than the comparison on the large drawings of an animation.
std::uint64_t HashOf(std::span<const CBezierPath> paths, std::int64_t skip) {
  constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;
  std::uint64_t hash = paths.size();
  const auto mix = [&](CPoint p) {
    hash = (std::rotl(hash, 29) ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.x))) * kMultiplier;
    hash = (std::rotl(hash, 29) ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.y))) * kMultiplier;
  };
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (Skipped(i, skip)) continue;
    const std::vector<CPoint>& points = paths[i].m_points;
    hash = (hash ^ points.size()) * kMultiplier;
    if (points.empty()) continue;
    mix(points.front());
    mix(points[points.size() / 2]);
    mix(points.back());
  }
  return hash;
}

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
  return path == counts.size();
}

std::size_t BytesOf(const CDrawingMaskCache::Mask& mask) { return mask.bits.size() * sizeof(std::uint64_t); }

}  // namespace

namespace {

std::size_t WordsPerRow(QSize size) { return (static_cast<std::size_t>(std::max(size.width(), 0)) + 63) / 64; }

}  // namespace

std::size_t CDrawingMaskCache::BytesFor(QSize size) {
  return WordsPerRow(size) * static_cast<std::size_t>(std::max(size.height(), 0)) * sizeof(std::uint64_t);
}

void CDrawingMaskCache::Clear(Mask& into, QSize size) {
  into.size = size;
  into.wordsPerRow = WordsPerRow(size);
  into.bits.assign(into.wordsPerRow * static_cast<std::size_t>(std::max(size.height(), 0)), 0);
}

void CDrawingMaskCache::AddDrawing(Mask& into, std::span<const CBezierPath> paths, const CViewTransform& view,
                                   std::int64_t skip) {
  const Mask& mask = MaskOf(paths, into.size, view, skip);
  for (std::size_t i = 0; i < into.bits.size(); ++i) into.bits[i] |= mask.bits[i];
}

namespace {

// Eight pixels a byte of mask stands for, in the order of its bits.
using EightPixels = std::array<QRgb, 8>;
constexpr std::array<EightPixels, 256> MakeExpansionTable() {
  std::array<EightPixels, 256> table{};
  for (std::size_t byte = 0; byte < table.size(); ++byte) {
    for (std::size_t bit = 0; bit < 8; ++bit) {
      table[byte][bit] = ((byte >> bit) & 1U) != 0 ? canvas_style::kCurve : canvas_style::kBackground;
    }
  }
  return table;
}
constexpr std::array<EightPixels, 256> kExpansion = MakeExpansionTable();

// Pixels [from, to) of one row of a mask.
void ExpandRow(const std::uint64_t* bits, QRgb* pixels, int from, int to) {
  int x = from;
  // Single pixels up to the next byte of the mask.
  for (; x < to && x % 8 != 0; ++x) {
    const bool covered = (bits[static_cast<unsigned>(x) / 64] >> (static_cast<unsigned>(x) % 64)) & 1U;
    pixels[x] = covered ? canvas_style::kCurve : canvas_style::kBackground;
  }
  while (x + 8 <= to) {
    const std::uint64_t word = bits[static_cast<unsigned>(x) / 64] >> (static_cast<unsigned>(x) % 64);
    if (x % 64 == 0 && x + 64 <= to && word == 0) {
      // Most of a frame is background: whole words of it are filled at once.
      std::fill_n(pixels + x, 64, canvas_style::kBackground);
      x += 64;
      continue;
    }
    std::memcpy(pixels + x, kExpansion[word & 0xFFU].data(), sizeof(EightPixels));
    x += 8;
  }
  for (; x < to; ++x) {
    const bool covered = (bits[static_cast<unsigned>(x) / 64] >> (static_cast<unsigned>(x) % 64)) & 1U;
    pixels[x] = covered ? canvas_style::kCurve : canvas_style::kBackground;
  }
}

// The pixels the paths can colour at the view: their points' box widened by
// a stroke's reach and a little room, within the image, and widened to whole
// words of the mask so that packing reads only pixels painted afresh.
QRect PaintedArea(std::span<const CBezierPath> paths, QSize size, const CViewTransform& view) {
  const std::optional<CRect> bounds = drawing_bounds::Of(paths);
  if (!bounds) return {};
  constexpr double kRoomPixels = 2.0;
  const QRect reached = repaint_area::PixelsReached(CPoint{bounds->left, bounds->top},
                                                    CPoint{bounds->right, bounds->bottom}, view, size,
                                                    repaint_area::CurveReachPixels(view) + kRoomPixels) &
                        QRect(QPoint(0, 0), size);
  if (reached.isEmpty()) return {};
  const int left = reached.left() / 64 * 64;
  const int right = std::min(size.width(), (reached.right() + 64) / 64 * 64) - 1;
  return QRect(QPoint(left, reached.top()), QPoint(right, reached.bottom()));
}

}  // namespace

void CDrawingMaskCache::Expand(const Mask& mask, QImage& image, const QRect& area) {
  const QRect part = area.isEmpty() ? image.rect() : area & image.rect();
  for (int y = part.top(); y <= part.bottom(); ++y) {
    const std::uint64_t* row = mask.bits.data() + static_cast<std::size_t>(y) * mask.wordsPerRow;
    ExpandRow(row, reinterpret_cast<QRgb*>(image.scanLine(y)), part.left(), part.right() + 1);
  }
}

CDrawingMaskCache::Key CDrawingMaskCache::KeyOf(std::span<const CBezierPath> paths, QSize size,
                                                const CViewTransform& view, std::int64_t skip) {
  return Key{HashOf(paths, skip), size, view.Scale(), view.PlaceX(), view.PlaceY()};
}

const CDrawingMaskCache::Entry* CDrawingMaskCache::Find(const Key& key, std::span<const CBezierPath> paths,
                                                        std::int64_t skip) const {
  for (const Entry& entry : m_entries) {
    if (entry.key == key && SameDrawing(entry.points, entry.counts, paths, skip)) return &entry;
  }
  return nullptr;
}

void CDrawingMaskCache::MakeMissing(std::span<const std::vector<CBezierPath>* const> drawings, QSize size,
                                    const CViewTransform& view, int threads) {
  std::vector<const std::vector<CBezierPath>*> missing;
  for (const std::vector<CBezierPath>* drawing : drawings) {
    if (drawing->empty() || std::find(missing.begin(), missing.end(), drawing) != missing.end()) continue;
    if (!Holds(KeyOf(*drawing, size, view), *drawing)) missing.push_back(drawing);
  }
  const std::size_t shares = std::min(missing.size(), static_cast<std::size_t>(std::max(threads, 1)));
  // One drawing alone is made where it is added, as before.
  if (shares < 2) return;
  std::vector<Mask> masks(missing.size());
  const auto make = [&](std::size_t share) {
    QImage scratch;
    for (std::size_t i = share; i < missing.size(); i += shares) {
      MakeMask(masks[i], *missing[i], size, view, -1, scratch);
    }
  };
  side_by_side::Run(shares, make);
  for (std::size_t i = 0; i < missing.size(); ++i) Adopt(*missing[i], view, std::move(masks[i]));
  m_misses += static_cast<std::int64_t>(missing.size());
}

bool CDrawingMaskCache::Holds(const Key& key, std::span<const CBezierPath> paths) const {
  return Find(key, paths, -1) != nullptr;
}

void CDrawingMaskCache::Adopt(std::span<const CBezierPath> paths, const CViewTransform& view, Mask mask) {
  const Key key = KeyOf(paths, mask.size, view);
  if (Find(key, paths, -1) != nullptr) return;
  ++m_clock;
  Keep(key, paths, -1, std::move(mask));
}

const CDrawingMaskCache::Mask& CDrawingMaskCache::MaskOf(std::span<const CBezierPath> paths, QSize size,
                                                         const CViewTransform& view, std::int64_t skip) {
  const Key key = KeyOf(paths, size, view, skip);
  ++m_clock;
  if (const Entry* found = Find(key, paths, skip)) {
    // Found among m_entries, which this object owns.
    Entry& entry = m_entries[static_cast<std::size_t>(found - m_entries.data())];
    entry.lastUse = m_clock;
    ++m_hits;
    return entry.mask;
  }
  Mask mask;
  MakeMask(mask, paths, size, view, skip, m_scratch);
  ++m_misses;
  return Keep(key, paths, skip, std::move(mask));
}

const CDrawingMaskCache::Mask& CDrawingMaskCache::Keep(const Key& key, std::span<const CBezierPath> paths,
                                                       std::int64_t skip, Mask mask) {
  Entry entry;
  entry.key = key;
  entry.lastUse = m_clock;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (Skipped(i, skip)) continue;
    entry.points.insert(entry.points.end(), paths[i].m_points.begin(), paths[i].m_points.end());
    entry.counts.push_back(paths[i].m_points.size());
  }
  entry.mask = std::move(mask);
  MakeRoom(BytesOf(entry.mask));
  m_heldBytes += BytesOf(entry.mask);
  m_entries.push_back(std::move(entry));
  return m_entries.back().mask;
}

bool CDrawingMaskCache::MakeMask(Mask& into, std::span<const CBezierPath> paths, QSize size,
                                 const CViewTransform& view, std::int64_t skip, QImage& scratch,
                                 const std::function<bool()>& cancelled) {
  Clear(into, size);
  const QRect area = PaintedArea(paths, size, view);
  if (area.isEmpty()) return !(cancelled && cancelled());
  if (scratch.size() != size) scratch = QImage(size, QImage::Format_ARGB32_Premultiplied);
  // Only the area is painted and read back: the rest of the scratch image
  // may hold another drawing's pixels.
  {
    QPainter painter(&scratch);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(area, QColor::fromRgba(canvas_style::kBackground));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::Antialiasing, false);
    ApplyView(painter, view);
    for (std::size_t i = 0; i < paths.size(); ++i) {
      if (cancelled && cancelled()) return false;
      if (!Skipped(i, skip)) paths[i].Draw(painter);
    }
  }
  const int firstWord = area.left() / 64;
  const int lastWord = area.right() / 64;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    std::uint64_t* row = into.bits.data() + static_cast<std::size_t>(y) * into.wordsPerRow;
    // A word at a time, without branches, which the compiler can vectorise.
    for (int w = firstWord; w <= lastWord; ++w) {
      const int x0 = w * 64;
      const int n = std::min(64, size.width() - x0);
      std::uint64_t word = 0;
      for (int i = 0; i < n; ++i) word |= std::uint64_t{pixels[x0 + i] != canvas_style::kBackground} << i;
      row[static_cast<std::size_t>(w)] = word;
    }
  }
  return !(cancelled && cancelled());
}

void CDrawingMaskCache::MakeRoom(std::size_t bytes) {
  // The mask about to be added always stays, even past the limit: a frame
  // is still put together when one mask alone is larger.
  while (!m_entries.empty() && m_heldBytes + bytes > m_limitBytes) {
    const auto oldest = std::min_element(m_entries.begin(), m_entries.end(),
                                         [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
    m_heldBytes -= BytesOf(oldest->mask);
    m_entries.erase(oldest);
  }
}
