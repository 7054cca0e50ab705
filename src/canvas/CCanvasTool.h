#pragma once

#include "framework/CPoint.h"
#include "framework/CRect.h"

class CNimloStudioDoc;

// What a tool may touch: the drawing and the view's marquee.
struct CToolContext {
  CNimloStudioDoc& doc;
  CRect& marquee;
};

// One canvas tool: what a left-button press, a move with the button held and
// the release do. Tools keep no state of their own; the gesture lives in the
// paths (selection, grab) and in the marquee. Every edit that changes the
// drawing marks the document modified.
class CCanvasTool {
 public:
  virtual ~CCanvasTool() = default;

  // Answers whether the canvas should repaint.
  virtual bool Press(CToolContext context, CPoint point) = 0;
  // The canvas repaints after every move with the button held, edited or not.
  virtual void Drag(CToolContext context, CPoint point);
  // Answers whether the canvas should repaint.
  virtual bool Release(CToolContext context);

 protected:
  CCanvasTool() = default;
  CCanvasTool(const CCanvasTool&) = default;
  CCanvasTool& operator=(const CCanvasTool&) = default;
};
