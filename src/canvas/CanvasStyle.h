#pragma once

#include <QRgb>
#include <QSize>

#include <cstdint>

// Colours and sizes of the canvas picture. Every colour of the picture is
// opaque, so the premultiplied pixels of the off-screen image equal these
// plain values.
namespace canvas_style {

inline constexpr QRgb kBackground = 0xFFFFFFFF;
inline constexpr QRgb kCurve = 0xFF000000;
inline constexpr QRgb kHandle = 0xFF00FF00;
inline constexpr QRgb kMarquee = 0xFF0000FF;
// The onion skin: the edited layer's keyframe before the one edited, and the
// one after it, light enough to tell from the black curves.
inline constexpr QRgb kOnionPrevious = 0xFFFFA0A0;
inline constexpr QRgb kOnionNext = 0xFFA0C0FF;
// A neighbour's fills show in its tint at this alpha, faint enough for the
// edited drawing's strokes to stand out over them.
inline constexpr std::uint8_t kOnionFillAlpha = 0x40;

// The pen of every path, in drawing units: on the canvas, in print and
// export, in the SVG documents and in the reach of stroke culling alike.
inline constexpr int kCurveWidth = 4;

// The least extent that print_picture::PictureArea and DrawingExtent measure
// for a drawing, from the origin: the canvas's historic scroll extent, so a
// small drawing keeps room around it. (Printing and export use the stage.)
inline constexpr QSize kMinimumPicture{100, 100};
inline constexpr int kHandleLineWidth = 1;
inline constexpr int kMarqueeLineWidth = 1;

// The stage on the canvas: its outline just outside its edge, and the light
// tint over what lies beyond (translucent, the only colour here that is).
inline constexpr QRgb kStageOutline = 0xFF8C8C8C;
inline constexpr int kStageOutlineWidth = 1;
inline constexpr QRgb kStageOutsideTint = 0x30506070;

// How far a mitred join may reach beyond the end of a stroke's edge, in pen
// widths, before Qt cuts it off. Qt's default of 2 cuts corners sharper than
// about 28 degrees; at 10 only corners sharper than about 6 degrees are cut.
inline constexpr double kMiterLimit = 10.0;

// Handle squares, placed by their top-left corner relative to the point.
inline constexpr double kAnchorOffset = 2.0;
inline constexpr double kAnchorSide = 4.0;
inline constexpr double kControlOffset = 1.0;
inline constexpr double kControlSide = 2.0;

// The transform tool's box around the picked paths, in screen pixels: its
// outline, and the square handles at its corners and edge middles.
inline constexpr QRgb kTransformBox = 0xFF1E78FF;
inline constexpr QRgb kTransformHandleFill = 0xFFFFFFFF;
inline constexpr int kTransformBoxLineWidth = 1;
inline constexpr double kTransformHandleSide = 7.0;
// How near a handle's centre a press takes hold of it, on both axes.
inline constexpr double kTransformHandleReach = 5.0;
// How far outside a corner (beyond its handle) a press still turns the box.
inline constexpr double kRotationZone = 18.0;

}  // namespace canvas_style
