#pragma once

class QRect;

// With NIMLO_PAINT_LOG naming a file, each paint of the canvas appends a line
// to it, the wall-clock microseconds when it ended and the area (x y width
// height), so that a benchmark driving the window can tell when and how often
// it painted. Unset, a paint pays one look at the environment.
namespace paint_log {

void Append(const QRect& area);

}  // namespace paint_log
