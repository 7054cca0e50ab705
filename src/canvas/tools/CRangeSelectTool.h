#pragma once

#include "canvas/tools/CCanvasTool.h"

// Marquee selection of anchors. A press while a marquee is shown may grab an
// anchor, and dragging then moves the current path's selection; otherwise the
// drag stretches a new marquee, whose anchors the release selects.
class CRangeSelectTool : public CCanvasTool {
 public:
  bool Press(CToolContext context, CPoint point) override;
  void Drag(CToolContext context, CPoint point) override;
  bool Release(CToolContext context) override;
};
