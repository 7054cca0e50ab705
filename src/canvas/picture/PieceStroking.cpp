#include "canvas/picture/PieceStroking.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "canvas/CanvasStyle.h"
#include "canvas/picture/StrokeCulling.h"

namespace piece_stroking {

namespace {

using Cubic = std::array<QPointF, 4>;

// Directions shorter than this, in device pixels, count as unknown: the
// toolkit then takes its tangent from other points.
constexpr double kShortestDirection = 2.0;
// Room allowed in the angle between two segments, for the toolkit's
// tangents of the outline it approximates.
constexpr double kAngleRoom = 2.0 * std::numbers::pi / 180.0;
// Splitting a curve for the test stops at this depth or when a piece is no
// larger than a tile; what is left then counts as not covered.
constexpr int kMaxSplitDepth = 40;

QRectF BoxOf(const Cubic& c, double reach) {
  const auto [minX, maxX] = std::minmax({c[0].x(), c[1].x(), c[2].x(), c[3].x()});
  const auto [minY, maxY] = std::minmax({c[0].y(), c[1].y(), c[2].y(), c[3].y()});
  return QRectF(QPointF(minX - reach, minY - reach), QPointF(maxX + reach, maxY + reach));
}

std::array<Cubic, 2> Halves(const Cubic& c) {
  const QPointF ab = (c[0] + c[1]) / 2, bc = (c[1] + c[2]) / 2, cd = (c[2] + c[3]) / 2;
  const QPointF abc = (ab + bc) / 2, bcd = (bc + cd) / 2;
  const QPointF middle = (abc + bcd) / 2;
  return {Cubic{c[0], ab, abc, middle}, Cubic{middle, bcd, cd, c[3]}};
}

Cubic Line(QPointF from, QPointF to) { return Cubic{from, (2 * from + to) / 3, (from + 2 * to) / 3, to}; }

// Adds to `uncovered` boxes, together holding every pixel within `reach` of
// the curve that is not known to be covered; the curve lies within its
// control points' box, and each half within its own. Answers whether it
// added any.
bool FindUncovered(const Cubic& c, double reach, const CCoverageMap& coverage, int depth,
                   std::vector<QRectF>& uncovered) {
  const QRectF box = BoxOf(c, reach);
  if (coverage.Covered(box)) return false;
  const double side = 2 * reach + CCoverageMap::kTile;
  if (depth >= kMaxSplitDepth || (box.width() <= side && box.height() <= side)) {
    uncovered.push_back(box);
    return true;
  }
  const std::array<Cubic, 2> halves = Halves(c);
  const bool first = FindUncovered(halves[0], reach, coverage, depth + 1, uncovered);
  return FindUncovered(halves[1], reach, coverage, depth + 1, uncovered) || first;
}

// The path's segments in device coordinates, and what a piece of them reaches.
class DeviceChain {
 public:
  DeviceChain(const CBezierPath& path, const QTransform& toDevice, const QPen& pen)
      : m_points(path.m_points), m_scale(toDevice.m11()), m_dx(toDevice.dx()), m_dy(toDevice.dy()) {
    const double scale = m_scale;
    const double width = std::max(pen.widthF(), 1.0) * scale;
    m_halfWidth = width / 2;
    m_miterLength = width * std::max(pen.miterLimit(), canvas_style::kMiterLimit);
    m_curveReach = m_halfWidth + stroke_culling::kRasterSlack;
  }

  std::size_t Segments() const { return m_points.size() >= 4 ? (m_points.size() - 1) / 3 : 0; }

  Cubic SegmentAt(std::size_t s) const {
    const std::size_t i = 3 * s;
    return Cubic{Device(i), Device(i + 1), Device(i + 2), Device(i + 3)};
  }

  // Adds the device areas where stroking segment s can colour a pixel not
  // yet covered; answers whether there are any.
  bool CurveUncovered(std::size_t s, const CCoverageMap& coverage, std::vector<QRectF>& uncovered) const {
    return FindUncovered(SegmentAt(s), m_curveReach, coverage, 0, uncovered);
  }

  // The same for the join at point 3 * v, between segments v - 1 and v; none
  // for a point that joins no two segments.
  bool JoinUncovered(std::size_t v, const CCoverageMap& coverage, std::vector<QRectF>& uncovered) const {
    return v > 0 && v < Segments() && JoinUncovered(v - 1, v, coverage, uncovered);
  }

  // The same for the join where segment `before` ends and `after` begins.
  bool JoinUncovered(std::size_t before, std::size_t after, const CCoverageMap& coverage,
                     std::vector<QRectF>& uncovered) const {
    const Cubic in = SegmentAt(before);
    const Cubic out = SegmentAt(after);
    const JoinSpokes spokes = SpokesOf(in[3] - in[2], out[1] - out[0], m_halfWidth, m_miterLength);
    const double reach = spokes.room + stroke_culling::kRasterSlack;
    const QPointF at = out[0];
    const bool forward = FindUncovered(Line(at, at + spokes.forward), reach, coverage, 0, uncovered);
    return FindUncovered(Line(at, at + spokes.backward), reach, coverage, 0, uncovered) || forward;
  }

  // Whether the chain ends where it begins; the toolkit then joins its ends.
  bool Closed() const { return Segments() > 0 && m_points.front() == m_points[3 * Segments()]; }

  // The segments as one subpath, in the path's own coordinates; each begins
  // where the one before it ends.
  QPainterPath ChainOf(const std::vector<std::size_t>& order) const {
    QPainterPath chain;
    chain.moveTo(m_points[3 * order.front()].x, m_points[3 * order.front()].y);
    for (const std::size_t s : order) {
      const std::size_t i = 3 * s;
      chain.cubicTo(m_points[i + 1].x, m_points[i + 1].y, m_points[i + 2].x, m_points[i + 2].y, m_points[i + 3].x,
                    m_points[i + 3].y);
    }
    return chain;
  }

  // Whether a subpath of these segments would end where it begins, which
  // would make the toolkit join its ends.
  bool WouldClose(const std::vector<std::size_t>& order) const {
    return m_points[3 * order.front()] == m_points[3 * order.back() + 3];
  }

 private:
  QPointF Device(std::size_t i) const {
    return QPointF(m_points[i].x * m_scale + m_dx, m_points[i].y * m_scale + m_dy);
  }

  const std::vector<CPoint>& m_points;
  double m_scale;
  double m_dx;
  double m_dy;
  double m_halfWidth = 0;
  double m_miterLength = 0;
  double m_curveReach = 0;
};

// Segments [first, last], with more on either side while they would end
// where they begin: the toolkit would join those ends, which the whole
// chain does not, unless the run is the whole chain.
std::vector<std::size_t> OpenRun(const DeviceChain& chain, std::size_t first, std::size_t last) {
  std::vector<std::size_t> order;
  const auto fill = [&] {
    order.clear();
    for (std::size_t s = first; s <= last; ++s) order.push_back(s);
  };
  fill();
  while (chain.WouldClose(order) && (first > 0 || last + 1 < chain.Segments())) {
    if (last + 1 < chain.Segments()) {
      ++last;
    } else {
      --first;
    }
    fill();
  }
  return order;
}

bool PlainScaleAndMove(const QTransform& t) {
  return t.type() <= QTransform::TxScale && t.m11() == t.m22() && t.m11() > 0;
}

// Strokes the chain clipped to the device area, besides any clip the painter has.
void StrokeWithin(QPainter& painter, const QPainterPath& chain, const QPen& pen, const QRectF& area) {
  // Whole pixels, so that no rounding of the clip can leave out a pixel the area meets.
  const QRect pixels(QPoint(static_cast<int>(std::floor(area.left())), static_cast<int>(std::floor(area.top()))),
                     QPoint(static_cast<int>(std::ceil(area.right())), static_cast<int>(std::ceil(area.bottom()))));
  painter.save();
  const QTransform toDrawing = painter.worldTransform();
  painter.resetTransform();
  painter.setClipRect(pixels, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  painter.setWorldTransform(toDrawing);
  painter.strokePath(chain, pen);
  painter.restore();
}

// Strokes the chain within the box of the areas, then tells of each area.
void StrokeAndTell(QPainter& painter, const QPainterPath& chain, const QPen& pen, const std::vector<QRectF>& areas,
                   const std::function<void(const QRectF&)>& stroked) {
  QRectF box;
  for (const QRectF& area : areas) box |= area;
  StrokeWithin(painter, chain, pen, box);
  if (!stroked) return;
  for (const QRectF& area : areas) stroked(area);
}

}  // namespace

JoinSpokes SpokesOf(QPointF incoming, QPointF outgoing, double halfWidth, double miterLength) {
  // The toolkit cuts a miter off where it would reach more than miterLength
  // beyond the ends of the stroke's two edges, which lie halfWidth beside
  // the point, along the two directions.
  const JoinSpokes worst{{}, {}, std::sqrt(halfWidth * halfWidth + miterLength * miterLength)};
  const double in = std::sqrt(QPointF::dotProduct(incoming, incoming));
  const double out = std::sqrt(QPointF::dotProduct(outgoing, outgoing));
  if (in < kShortestDirection || out < kShortestDirection) return worst;
  const QPointF a = incoming / in;
  const QPointF b = outgoing / out;
  // Half the turn from one direction to the other, and the same with the
  // room added and taken away.
  const double cosine = std::clamp(QPointF::dotProduct(a, b), -1.0, 1.0);
  const double cosHalf = std::sqrt((1 + cosine) / 2);
  const double sinHalf = std::sqrt((1 - cosine) / 2);
  const double cosRoom = std::cos(kAngleRoom / 2);
  const double sinRoom = std::sin(kAngleRoom / 2);
  const double cosWider = cosHalf * cosRoom - sinHalf * sinRoom;
  const double sinWider = sinHalf * cosRoom + cosHalf * sinRoom;
  const double cosNarrower = std::min(cosHalf * cosRoom + sinHalf * sinRoom, 1.0);
  // The edges beside the two segments meet halfWidth * tan(turn / 2) beyond
  // their ends, unless the miter is cut off before.
  const double spoke = cosWider <= 0 ? miterLength : std::min(halfWidth * sinWider / cosWider, miterLength);
  // The miter lies within halfWidth of the triangle of the point and the
  // two spokes' ends, whose points lie within half the distance between
  // those ends of one of the spokes; and the spokes may point a little
  // aside, by the room.
  const double between = spoke * cosNarrower;
  const double aside = spoke * 2 * sinRoom * cosRoom;
  return JoinSpokes{a * spoke, -b * spoke, halfWidth + between + aside};
}

bool StrokeUncovered(QPainter& painter, const CBezierPath& path, const QPen& pen, const CCoverageMap& coverage,
                     const std::function<void(const QRectF&)>& stroked) {
  const QTransform toDevice = painter.deviceTransform();
  if (!PlainScaleAndMove(toDevice)) return false;
  const DeviceChain chain(path, toDevice, pen);
  const std::size_t segments = chain.Segments();
  // Segment s is stroked when its curve can change a pixel, and so are the
  // two segments of a join that can; a run of such segments is stroked as
  // one piece.
  std::size_t s = 0;
  std::vector<QRectF> uncovered;  // where the piece being gathered may change pixels
  bool startJoin = false;         // whether the join where segment s begins may
  while (s < segments) {
    bool endJoin = chain.JoinUncovered(s + 1, coverage, uncovered);
    const bool curve = chain.CurveUncovered(s, coverage, uncovered);
    if (!startJoin && !endJoin && !curve) {
      ++s;
      continue;
    }
    const std::size_t first = startJoin ? s - 1 : s;
    std::size_t last = s;
    while (last + 1 < segments && last + 1 - first < kPieceSegments) {
      const std::size_t next = last + 1;
      const bool nextEndJoin = chain.JoinUncovered(next + 1, coverage, uncovered);
      const bool nextCurve = chain.CurveUncovered(next, coverage, uncovered);
      // The join between last and next needs next as well.
      if (!endJoin && !nextEndJoin && !nextCurve) break;
      endJoin = nextEndJoin;
      last = next;
    }
    StrokeAndTell(painter, chain.ChainOf(OpenRun(chain, first, last)), pen, uncovered, stroked);
    uncovered.clear();
    // A join still to be stroked after a full piece starts the next piece
    // one segment back. It is asked again, as the piece may have covered it.
    s = last + 1;
    startJoin = endJoin && chain.JoinUncovered(s, coverage, uncovered);
  }
  if (chain.Closed() && segments > 1 && chain.JoinUncovered(segments - 1, 0, coverage, uncovered)) {
    // The last segment followed by the first give the join where the chain
    // closes; more follow while that pair would close on itself.
    std::vector<std::size_t> order{segments - 1};
    for (std::size_t next = 0; next + 1 < segments && (order.size() < 2 || chain.WouldClose(order)); ++next) {
      order.push_back(next);
    }
    StrokeAndTell(painter, chain.ChainOf(order), pen, uncovered, stroked);
  }
  return true;
}

}  // namespace piece_stroking
