#pragma once

#include "canvas/tools/CCanvasTool.h"

// Selection and direct selection: a press picks one point, anchor or control
// point, of the first path that has one in reach and makes that path current;
// dragging moves it (an anchor takes its control points along).
class CSelectTool : public CCanvasTool {
 public:
  bool Press(CToolContext context, CPoint point) override;
  void Drag(CToolContext context, CPoint point) override;
};
