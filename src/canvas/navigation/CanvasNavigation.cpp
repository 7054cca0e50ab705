/*
 * Turns mouse positions and wheel angles into view shifts and zoom steps. It keeps no state of its
 * own; the unspent zoom angle lives with the caller.
 */
#include "canvas/navigation/CanvasNavigation.h"

#include <cstdint>

namespace canvas_navigation {
namespace {

int StepToward(std::int32_t position, int length) {
  if (position < 0) return -kAutoScrollStep;
  if (position >= length) return kAutoScrollStep;
  return 0;
}

int Scrolled(int angle, int linesPerNotch) {
  // Widened: a large angle times the lines could leave int.
  const std::int64_t pixels = -std::int64_t{angle} * linesPerNotch * kScrollLine / kWheelNotch;
  return static_cast<int>(pixels);
}

}  // namespace

Shift AutoScrollStep(CPoint mouse, int width, int height) {
  return Shift{StepToward(mouse.x, width), StepToward(mouse.y, height)};
}

Shift WheelScroll(int angleX, int angleY, bool sideways, int linesPerNotch) {
  if (sideways) return Shift{Scrolled(angleX != 0 ? angleX : angleY, linesPerNotch), 0};
  return Shift{Scrolled(angleX, linesPerNotch), Scrolled(angleY, linesPerNotch)};
}

int WheelZoomSteps(int& pending, int angle) {
  pending += angle;
  // Division truncates toward zero, so both directions need a full notch: 100 pending plus 50
  // gives one step and leaves 30, while -100 gives none.
  const int steps = pending / kWheelNotch;
  pending -= steps * kWheelNotch;
  return steps;
}

}  // namespace canvas_navigation
