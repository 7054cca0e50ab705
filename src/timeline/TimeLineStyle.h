#pragma once

#include <QRgb>

// The timeline's fixed colours. The label column and the selection take the
// platform's button-face and highlight colours instead.
namespace timeline_style {
inline constexpr QRgb kBackground = qRgb(255, 255, 255);  // also the inside of boxes
inline constexpr QRgb kFifthFrameShade = qRgb(245, 245, 245);
inline constexpr QRgb kGridLine = qRgb(220, 220, 220);
inline constexpr QRgb kOutline = qRgb(100, 100, 100);  // numbers, separator, bars, hollow marks, unset flags, closed eyes
inline constexpr QRgb kInk = qRgb(0, 0, 0);            // names, solid marks, set flags, open eyes
inline constexpr QRgb kPlayhead = qRgb(255, 0, 0);
inline constexpr QRgb kTweenTint = qRgb(214, 226, 255);  // a tween's span, keyframe to keyframe
inline constexpr QRgb kTweenArrow = qRgb(60, 90, 170);
}  // namespace timeline_style
