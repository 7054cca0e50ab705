#include "model/CBezierPath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

CBezierPath::CBezierPath(CPoint first) : m_points{first} {}

CBezierPath CBezierPath::FromPoints(std::vector<CPoint> points, PathStyle style) {
  CBezierPath path(CPoint{});
  path.m_points = std::move(points);
  path.m_style = style;
  return path;
}

CBezierPath::CBezierPath(const CBezierPath& other)
    : m_points(other.m_points), m_style(other.m_style), m_selected(other.m_selected) {}

CBezierPath::CBezierPath(CBezierPath&& other) noexcept
    : m_points(std::move(other.m_points)), m_style(other.m_style), m_selected(std::move(other.m_selected)) {}

CBezierPath& CBezierPath::operator=(const CBezierPath& other) {
  m_points = other.m_points;
  m_style = other.m_style;
  m_selected = other.m_selected;
  return *this;
}

CBezierPath& CBezierPath::operator=(CBezierPath&& other) noexcept {
  m_points = std::move(other.m_points);
  m_style = other.m_style;
  m_selected = std::move(other.m_selected);
  return *this;
}

bool CBezierPath::IsHit(CPoint point, const HitProbe& probe) {
  // In double, which holds every difference of two 32-bit coordinates exactly.
  return std::fabs(point.x - probe.x) < probe.reach && std::fabs(point.y - probe.y) < probe.reach;
}

void CBezierPath::HitAnchor(const HitProbe& probe) {
  m_grabbed = -1;
  for (std::int32_t i = 0; i < Count(); i += 3) {
    if (IsHit(m_points[i], probe)) {
      m_grabbed = i;
      return;
    }
  }
}

bool CBezierPath::SelectPointAt(const HitProbe& probe) {
  m_grabbed = -1;
  m_selected.clear();
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (IsHit(m_points[i], probe)) {
      m_selected.push_back(i);
      m_grabbed = i;
      break;
    }
  }
  return !m_selected.empty();
}

bool CBezierPath::SelectAnchorsInRect(const CRect& rect) {
  if (m_grabbed >= 0) return false;
  m_selected.clear();
  // The test is centred and strict, so for an odd extent the last column or
  // row inside is left out as well; that is how marquees have always behaved.
  const std::int64_t hw = std::llabs((std::int64_t{rect.right} - rect.left) / 2);
  const std::int64_t hh = std::llabs((std::int64_t{rect.bottom} - rect.top) / 2);
  const std::int64_t cx = std::min(rect.left, rect.right) + hw;
  const std::int64_t cy = std::min(rect.top, rect.bottom) + hh;
  for (std::int32_t i = 0; i < Count(); i += 3) {
    const CPoint p = m_points[i];
    if (std::llabs(p.x - cx) < hw && std::llabs(p.y - cy) < hh) m_selected.push_back(i);
  }
  return !m_selected.empty();
}

bool CBezierPath::DragSelection(std::int32_t x, std::int32_t y) {
  const CPoint mouse = ClampPoint(CPoint{x, y});
  for (const std::int32_t c : m_selected) {
    if (IsValidIndex(c) && !IsAnchorIndex(c)) {
      const bool moved = m_points[c] != mouse;
      m_points[c] = mouse;
      return moved;
    }
  }
  if (!IsValidIndex(m_grabbed)) return false;

  const std::int64_t dx = std::int64_t{x} - m_points[m_grabbed].x;
  const std::int64_t dy = std::int64_t{y} - m_points[m_grabbed].y;
  if (dx == 0 && dy == 0) return false;
  const auto shift = [dx, dy](CPoint& p) {
    p = CPoint{ClampCoordinate(p.x + dx), ClampCoordinate(p.y + dy)};
  };
  bool moved = false;
  for (const std::int32_t c : m_selected) {
    if (!IsValidIndex(c)) continue;
    if (c >= 3) shift(m_points[c - 1]);
    if (c < Count() - 3) shift(m_points[c + 1]);
    shift(m_points[c]);
    moved = true;
  }
  return moved;
}

std::int32_t CBezierPath::ClampCoordinate(std::int64_t value) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, -kMaxCoordinate, kMaxCoordinate));
}

CPoint CBezierPath::ClampPoint(CPoint point) { return CPoint{ClampCoordinate(point.x), ClampCoordinate(point.y)}; }

void CBezierPath::RemoveAnchor(std::int32_t index) {
  // The first anchor goes with the control points after it, the last with
  // those before it; an inner anchor takes its own two handles, so the
  // merged segment keeps the outer handles of its neighbours.
  std::int32_t first = index - 1;
  if (index == 0) {
    first = 0;
  } else if (index == Count() - 1) {
    first = index - 2;
  }
  const std::int32_t end = std::min(first + 3, Count());
  m_points.erase(m_points.begin() + first, m_points.begin() + end);
}

bool CBezierPath::DeleteAnchorAt(const HitProbe& probe) {
  m_selected.clear();
  // The count is read afresh at every step, and the anchor that moves into
  // the place of a removed one is not tested again in this call.
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (!IsAnchorIndex(i) || !IsHit(m_points[i], probe)) continue;
    if (Count() == 1) return true;
    RemoveAnchor(i);
  }
  return false;
}

bool CBezierPath::DeleteSelectedAnchors() {
  std::vector<std::int32_t> anchors;
  for (const std::int32_t c : m_selected) {
    if (IsValidIndex(c) && IsAnchorIndex(c)) anchors.push_back(c);
  }
  m_selected.clear();
  // From the last anchor back, so that each removal leaves the indices of
  // the anchors still to go as they were.
  std::sort(anchors.begin(), anchors.end(), std::greater<>());
  anchors.erase(std::unique(anchors.begin(), anchors.end()), anchors.end());
  bool removed = false;
  for (const std::int32_t anchor : anchors) {
    if (Count() == 1) break;
    RemoveAnchor(anchor);
    removed = true;
  }
  return removed;
}

bool CBezierPath::HasSelectedAnchor() const {
  return std::any_of(m_selected.begin(), m_selected.end(),
                     [this](std::int32_t c) { return IsValidIndex(c) && IsAnchorIndex(c); });
}

bool CBezierPath::CollapseIfSinglePoint() {
  if (m_points.size() != 1) return false;
  m_points.clear();
  return true;
}

void CBezierPath::AppendSegment(CPoint c1, CPoint c2, CPoint end) {
  m_points.insert(m_points.end(), {c1, c2, end});
}
