#pragma once

#include "framework/CPoint.h"

// The numbers of moving about the canvas with the wheel and by dragging past
// its edge, apart from any window so that they can be checked by themselves.
namespace canvas_navigation {

// One line of scrolling, in screen pixels: an arrow of a scroll bar, and a
// wheel notch moves the view by the system's lines per notch of these.
inline constexpr int kScrollLine = 20;
// The wheel's angle for one notch, in eighths of a degree.
inline constexpr int kWheelNotch = 120;
// While a drag is held outside the canvas, the view moves this far toward
// the mouse every kAutoScrollInterval milliseconds: a steady pace, however
// far outside the mouse is.
inline constexpr int kAutoScrollStep = 16;
inline constexpr int kAutoScrollInterval = 30;

struct Shift {
  int dx = 0;
  int dy = 0;
  friend constexpr bool operator==(Shift, Shift) = default;
};

// How far the view's place moves for one autoscroll tick with the mouse at
// `mouse` (viewport pixels) over a viewport of the given size: kAutoScrollStep
// along each axis on which the mouse is outside, toward it; none inside.
Shift AutoScrollStep(CPoint mouse, int width, int height);

// How far the view's place moves for a wheel turn of the given angles: up
// and left show what lies above and left. With `sideways` (Shift held) the
// vertical turn scrolls horizontally.
Shift WheelScroll(int angleX, int angleY, bool sideways, int linesPerNotch);

// Zoom steps for a Ctrl+wheel turn: whole notches of the angle gathered in
// `pending`, which keeps the rest for the next turn, so a fine-grained wheel
// steps as often as a notched one. Positive zooms in.
int WheelZoomSteps(int& pending, int angle);

}  // namespace canvas_navigation
