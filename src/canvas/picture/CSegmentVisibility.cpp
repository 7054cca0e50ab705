#include "canvas/picture/CSegmentVisibility.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "canvas/picture/StrokeCulling.h"

namespace {

static_assert(std::has_unique_object_representations_v<CPoint>, "points are compared as bytes");

// How many points at the start of a and b are equal.
std::size_t CommonPrefix(const std::vector<CPoint>& a, const std::vector<CPoint>& b) {
  const std::size_t n = std::min(a.size(), b.size());
  // Byte comparison first: almost always the whole list or nearly all of it is equal.
  if (n == 0 || std::memcmp(a.data(), b.data(), n * sizeof(CPoint)) == 0) return n;
  return static_cast<std::size_t>(
      std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin()).first - a.begin());
}

// How many points at the end of equally long a and b are equal, not reaching before `from`.
std::size_t CommonSuffix(const std::vector<CPoint>& a, const std::vector<CPoint>& b, std::size_t from) {
  std::size_t n = 0;
  while (n + from < a.size() && a[a.size() - 1 - n] == b[b.size() - 1 - n]) ++n;
  return n;
}

}  // namespace

QPainterPath CSegmentVisibility::VisibleChain(const CBezierPath& path, const QRectF& visible, double reach) {
  const std::vector<CPoint>& p = path.m_points;
  const std::size_t segments = p.size() >= 4 ? (p.size() - 1) / 3 : 0;
  // Points [0, same) and [size - sameAtEnd, size) are as they were at the last
  // call; a segment within one of those ranges keeps its answer.
  std::size_t same = 0;
  std::size_t sameAtEnd = 0;
  if (visible == m_visible && reach == m_reach) {
    same = CommonPrefix(p, m_points);
    if (p.size() == m_points.size()) sameAtEnd = CommonSuffix(p, m_points, same);
  }
  m_shows.resize(segments);
  for (std::size_t s = 0; s < segments; ++s) {
    const std::size_t i = 3 * s;
    const bool known = i + 4 <= same || (p.size() - sameAtEnd <= i && i + 4 <= p.size());
    if (!known) m_shows[s] = stroke_culling::SegmentMayShow(p[i], p[i + 1], p[i + 2], p[i + 3], visible, reach);
  }
  m_visible = visible;
  m_reach = reach;
  if (same != p.size() || m_points.size() != p.size()) m_points = p;
  return stroke_culling::ChainOf(path, [this](std::size_t i) { return m_shows[i / 3]; });
}
