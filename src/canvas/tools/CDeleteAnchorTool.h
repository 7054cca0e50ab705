#pragma once

#include "canvas/tools/CCanvasTool.h"

// Deletes the anchor in reach from the current path, then lets the document
// drop any path left with a single point.
class CDeleteAnchorTool : public CCanvasTool {
 public:
  bool Press(CToolContext context, CPoint point) override;
};
