#pragma once

#include <QImage>
#include <QRect>

class QPainter;

#include <functional>
#include <span>

#include "canvas/navigation/CViewTransform.h"
#include "model/CBezierPath.h"

// Stroking many curves into an image on several threads at once: the image
// is cut into bands of whole rows, one per thread, and each thread strokes,
// clipped to its band, only the segments that can reach it. Every curve is
// the same opaque colour, aliased, so the pixels of a band do not depend on
// the other bands nor on the order of the curves, and a clipped stroke
// colours exactly the pixels the unclipped one colours there: the image ends
// as if each path had been drawn whole, one after the other. No two threads
// write the same pixel, and the threads end before Stroke returns.
namespace banded_stroking {

// One band per core the machine reports, at least one.
int DefaultBands();

// Row `band` of `bands` equal bands of an image `height` rows high; empty
// when there are more bands than rows and this one gets none.
QRect Band(QSize size, int band, int bands);

// Strokes each path with the canvas pen under the view, as CBezierPath::Draw
// does on a painter of the image with ApplyView(view), in `bands` bands, the
// first on the calling thread. Not for views where the pen needs hairlines.
// `over`, when given, then paints in each band over its curves, in the
// image's own pixels (no view), clipped to the band; it runs on several
// threads at once and must only read what it shares.
using Overlay = std::function<void(QPainter&)>;
void Stroke(QImage& image, const CViewTransform& view, std::span<const CBezierPath* const> paths, int bands,
            const Overlay& over = {});

}  // namespace banded_stroking
