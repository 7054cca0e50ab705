#include "canvas/picture/StrokeCulling.h"

#include <QPen>

#include <algorithm>
#include <array>
#include <cmath>

#include "canvas/CanvasStyle.h"

namespace stroke_culling {

namespace {

using Cubic = std::array<QPointF, 4>;

// Splitting stops at this depth or when a piece is this small; what is left
// then counts as showing, which errs on the side of painting.
constexpr int kMaxSplitDepth = 40;
constexpr double kSmallPiece = 64.0;

QRectF BoxOf(const Cubic& c) {
  const auto [minX, maxX] = std::minmax({c[0].x(), c[1].x(), c[2].x(), c[3].x()});
  const auto [minY, maxY] = std::minmax({c[0].y(), c[1].y(), c[2].y(), c[3].y()});
  return QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
}

// Closed intervals, so that a box of no width (a straight vertical segment)
// still counts.
bool Meets(const QRectF& box, const QRectF& area) {
  return box.left() <= area.right() && area.left() <= box.right() && box.top() <= area.bottom() &&
         area.top() <= box.bottom();
}

bool Within(const QRectF& box, const QRectF& area) {
  return box.left() >= area.left() && box.right() <= area.right() && box.top() >= area.top() &&
         box.bottom() <= area.bottom();
}

// The two halves at t = 1/2 (de Casteljau); each half lies within its own
// control points' box, so the boxes of the pieces bound the curve ever more
// tightly.
std::array<Cubic, 2> Halves(const Cubic& c) {
  const QPointF ab = (c[0] + c[1]) / 2, bc = (c[1] + c[2]) / 2, cd = (c[2] + c[3]) / 2;
  const QPointF abc = (ab + bc) / 2, bcd = (bc + cd) / 2;
  const QPointF middle = (abc + bcd) / 2;
  return {Cubic{c[0], ab, abc, middle}, Cubic{middle, bcd, cd, c[3]}};
}

// `area` is the visible rectangle widened by the reach: the curve may show
// when some point of it lies in there.
bool CurveMeets(const Cubic& c, const QRectF& area, int depth) {
  const QRectF box = BoxOf(c);
  if (!Meets(box, area)) return false;
  if (Within(box, area) || depth >= kMaxSplitDepth) return true;
  if (box.width() <= kSmallPiece && box.height() <= kSmallPiece) return true;
  const std::array<Cubic, 2> halves = Halves(c);
  return CurveMeets(halves[0], area, depth + 1) || CurveMeets(halves[1], area, depth + 1);
}

}  // namespace

double Reach(const QPen& pen) {
  const double width = std::max(pen.widthF(), 1.0);
  const double halfWidth = width / 2;
  // The toolkit measures the miter limit in whole pen widths, and a join
  // sharper than the limit allows is not bevelled but cut square at that
  // length: its corners lie the limit's length along the stroke's edges, half
  // a width to the side of the join.
  const double spike = pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin
                           ? width * std::max(pen.miterLimit(), canvas_style::kMiterLimit) + halfWidth
                           : halfWidth;
  // A square cap reaches half the width beyond the end, which the spike covers.
  return std::max(spike, width) + kRasterSlack;
}

bool SegmentMayShow(CPoint p0, CPoint c1, CPoint c2, CPoint p3, const QRectF& visible, double reach) {
  const QRectF area = visible.adjusted(-reach, -reach, reach, reach);
  const Cubic cubic{QPointF(p0.x, p0.y), QPointF(c1.x, c1.y), QPointF(c2.x, c2.y), QPointF(p3.x, p3.y)};
  return CurveMeets(cubic, area, 0);
}

QPainterPath ChainOf(const CBezierPath& path, const std::function<bool(std::size_t)>& keep) {
  const std::vector<CPoint>& p = path.m_points;
  // Only whole segments count, as for the whole chain.
  const std::size_t segments = p.size() >= 4 ? (p.size() - 1) / 3 : 0;
  QPainterPath curve;
  bool joined = false;  // whether the last segment added ends where the next begins
  const auto add = [&](std::size_t s) {
    const std::size_t i = 3 * s;
    if (!joined) curve.moveTo(p[i].x, p[i].y);
    curve.cubicTo(p[i + 1].x, p[i + 1].y, p[i + 2].x, p[i + 2].y, p[i + 3].x, p[i + 3].y);
    joined = true;
  };
  // The whole chain of a path that ends where it begins is joined there.
  // When segments elsewhere are left out, the run that ends the chain comes
  // first and runs on into the one that begins it, which keeps that join.
  std::size_t end = segments;
  if (segments >= 2 && p.front() == p[3 * segments] && keep(0) && keep(3 * (segments - 1))) {
    std::size_t tail = segments - 1;
    while (tail > 0 && keep(3 * (tail - 1))) --tail;
    if (tail > 0) {
      for (std::size_t s = tail; s < segments; ++s) add(s);
      end = tail;
    }
  }
  for (std::size_t s = 0; s < end; ++s) {
    if (!keep(3 * s)) {
      joined = false;
      continue;
    }
    add(s);
  }
  return curve;
}

QPainterPath VisibleChain(const CBezierPath& path, const QRectF& visible, double reach) {
  const std::vector<CPoint>& p = path.m_points;
  return ChainOf(path,
                 [&](std::size_t i) { return SegmentMayShow(p[i], p[i + 1], p[i + 2], p[i + 3], visible, reach); });
}

}  // namespace stroke_culling
