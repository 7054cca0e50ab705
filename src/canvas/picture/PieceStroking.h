#pragma once

#include <QPointF>
#include <QRectF>

#include <functional>

#include "canvas/picture/CCoverageMap.h"
#include "model/CBezierPath.h"

class QPainter;
class QPen;

// Stroking a long chain in pieces, leaving out the pieces that could only
// colour pixels already known to be covered. Every curve is the same opaque
// colour, aliased, so such a piece changes nothing.
//
// A piece is a run of consecutive segments stroked as one subpath together
// with one more segment on each side: the stroke of the whole chain is the
// union of its segments' strokes and the joins between neighbours, and the
// extra segments give the run's end joins exactly as the whole chain has
// them, while their own flat ends lie within their own strokes. A piece is
// clipped to the pixels its run may change, since the extra segments change
// nothing elsewhere. The toolkit joins the ends of a subpath that ends where
// it begins: a piece that would is made longer, and the join where a closed
// chain closes is stroked as the last segment followed by the first.
//
// Whether a segment can change anything is asked of the pixels near it: its
// curve widened by half the pen's width, and each of its joins, whose miter
// reaches out along the two segments' directions as far as the angle
// between them lets it.
namespace piece_stroking {

// Most segments stroked together in one piece, besides the two extra ones.
inline constexpr int kPieceSegments = 32;

// Where the miter join of two segments can colour pixels: within `room` of
// two spokes from the point where they meet, one along the direction in
// which the first segment ends (`forward`), one against the direction in
// which the next begins (`backward`). A direction too short to tell (a
// control point on its anchor) gives spokes of no length and the room of the
// longest miter.
struct JoinSpokes {
  QPointF forward;
  QPointF backward;
  double room = 0;
};

// The spokes for a pen of the given half width whose miter is cut off
// `miterLength` (the width times the miter limit) beyond the ends of the
// stroke's two edges, in the units of the arguments.
JoinSpokes SpokesOf(QPointF incoming, QPointF outgoing, double halfWidth, double miterLength);

// Strokes the path's whole segments with `pen` through `painter` as
// described above. `coverage` describes the painter's device pixels, and
// `stroked` is told the device area each piece may have coloured. Answers
// false, stroking nothing, when the painter's transform is not a plain
// scale and move, which the reach computed here assumes.
bool StrokeUncovered(QPainter& painter, const CBezierPath& path, const QPen& pen, const CCoverageMap& coverage,
                     const std::function<void(const QRectF&)>& stroked);

}  // namespace piece_stroking
