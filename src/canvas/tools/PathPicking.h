#pragma once

#include <QRectF>

#include <cstdint>
#include <span>

#include "model/CBezierPath.h"

// Which whole paths lie under the mouse or a marquee, by their curves (with
// the stroke's width) and their fill, and how far their curves reach:
// window-free geometry for the transform tool.
namespace path_picking {

// Each segment is looked at as this many straight pieces.
inline constexpr int kPiecesPerSegment = 32;

// The stroke or the fill of the path lies under the probe: the curve within
// the probe's reach plus half the stroke's width, or the probe inside a
// filled path (an open path's fill closes it with a straight line, and
// areas count by the nonzero winding rule).
bool IsUnder(const CBezierPath& path, const HitProbe& probe);
// The topmost path under the probe (the one painted last), or -1.
std::int32_t TopmostAt(std::span<const CBezierPath> paths, const HitProbe& probe);
// Some part of the path's curve, or its fill, lies in the rectangle.
bool Touches(const CBezierPath& path, const QRectF& rect);
// The smallest box holding the path's curve (its control points may lie
// outside); empty for a path without points.
QRectF CurveBounds(const CBezierPath& path);

}  // namespace path_picking
