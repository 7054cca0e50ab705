#pragma once

#include "canvas/tools/CCanvasTool.h"

// The pen and the add-anchor pen: a press with no current path at the end of
// the list starts a path there, otherwise it appends a straight segment from
// the current path's last point to the press.
class CPenTool : public CCanvasTool {
 public:
  bool Press(CToolContext context, CPoint point) override;
};
