#pragma once

#include <QColor>
#include <QPen>
#include <QRgb>

#include <cstdint>
#include <span>

#include "model/CBezierPath.h"
#include "model/PathStyle.h"

class QPainter;

// Paths painted as their styles say, and layers of them at their opacity:
// the one plain painter that the canvas, export and printing share, so that
// each shows the same picture.
//
// Smoothing (`antialias`) applies to paths of a style of their own: a path
// of the default style keeps the canvas's classic aliased pixels, so that a
// drawing made without styles looks the same wherever it is shown, as it
// always did.
namespace styled_painting {

// One layer of a picture: its paths in painting order and how opaque the
// layer is as a whole, in per cent.
struct PictureLayer {
  std::span<const CBezierPath> paths;
  std::int32_t opacity = 100;
};

// The most pixels of the image a translucent layer is put together in on a
// device that is not an image (a printer, a PDF page), whose resolution
// would otherwise call for hundreds of megabytes.
inline constexpr double kMaxLayerPixels = 16.0 * 1024 * 1024;

QColor ColourOf(Rgba colour);

// The pen a style strokes with at a painter scale: the canvas pen's caps,
// joins and miter limit in the style's colour and width; one pixel wide
// where the width would come out a pixel or less.
QPen StrokePen(const PathStyle& style, double scale);

// How far from its curve the style's stroke can colour a pixel.
double Reach(const PathStyle& style);

// The path's fill under its stroke, each as its style says: the fill by the
// non-zero rule, the stroke joining the last anchor to the first when the
// path is closed. A default-style path is stroked exactly as
// CBezierPath::Draw strokes it.
void PaintPath(QPainter& painter, const CBezierPath& path, bool antialias);
// As PaintPath with every colour replaced: the stroke in `tint`, a fill in
// `tint` at `fillAlpha`.
void PaintTinted(QPainter& painter, const CBezierPath& path, QRgb tint, std::uint8_t fillAlpha, bool antialias);

// Paths in list order, later ones on top.
void PaintPaths(QPainter& painter, std::span<const CBezierPath> paths, bool antialias);

// A layer's paths at the layer's opacity: a translucent layer is put
// together on its own first, so that its paths do not show through each
// other, and then laid over what is there.
void PaintLayer(QPainter& painter, const PictureLayer& layer, bool antialias);
// Layers bottom first.
void PaintLayers(QPainter& painter, std::span<const PictureLayer> layers, bool antialias);

// Whether the paths paint as the canvas's black curves do: every one of the
// default style.
bool IsPlain(std::span<const CBezierPath> paths);

}  // namespace styled_painting
