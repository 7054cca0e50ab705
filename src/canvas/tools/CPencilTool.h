#pragma once

#include <cstdint>
#include <vector>

#include "canvas/tools/CCanvasTool.h"

// The pencil: a press starts a new path in the document's current style, the
// moves with the button held record the mouse (shown as straight pieces as
// they come), and the release replaces the recording with cubic segments
// fitted to it (curve_fitting), within kTolerancePixels on the screen. A
// press and release without a move leaves nothing. The new path is current
// afterwards; the stroke is one step of the history.
class CPencilTool : public CCanvasTool {
 public:
  // How far the fitted curve may stray from the recorded mouse, in screen pixels.
  static constexpr double kTolerancePixels = 2.0;
  // The least tolerance in drawing units: the mouse is recorded in whole
  // units, so a finer fit would only trace the steps between them.
  static constexpr double kLeastTolerance = 1.0;

  bool Press(CToolContext context, CPoint point) override;
  void Drag(CToolContext context, CPoint point) override;
  bool Release(CToolContext context) override;

  // The tolerance of a fit in drawing units at the given scale.
  static double ToleranceAt(double unitsPerPixel);

 private:
  // The path the stroke draws; -1 while no stroke is being recorded.
  std::int32_t m_path = -1;
  std::vector<CPoint> m_stroke;
};
