#pragma once

#include <vector>

#include "model/CBezierPath.h"

// The drawings between two keyframes, without a window. Where both drawings
// have the same paths with the same point counts, every point and style value
// moves straight from one to the other. Otherwise the two are first made to
// match, so that the frames between look like a morph: paths pair up in list
// order; a path without a partner grows from (or shrinks to) the centre of
// the box of the other drawing's nearest path in the list, fading in or out;
// a closed path starts at its anchor nearest its partner's start, running the
// way that lies closer; and the path with fewer segments has its longest ones
// halved until both have as many. Coordinates are worked out exactly and
// rounded once.
namespace tweening {

// Whether frames between the two can be computed: both hold paths.
bool CanTween(const std::vector<CBezierPath>& from, const std::vector<CBezierPath>& to);

// The drawing at `fraction` of the way (already eased), nothing selected:
// `from` itself at 0 or below and `to` itself at 1 or above. Only for
// drawings CanTween accepts.
std::vector<CBezierPath> Between(const std::vector<CBezierPath>& from, const std::vector<CBezierPath>& to,
                                 double fraction);

// A path's style at `fraction` of the way to another: stroke and fill colours
// mixed with premultiplied alpha (a missing fill counts as a clear one of the
// other's colour), the width in between.
PathStyle StyleBetween(const PathStyle& from, const PathStyle& to, double fraction);

}  // namespace tweening
