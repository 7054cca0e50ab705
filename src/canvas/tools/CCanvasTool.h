#pragma once

#include <optional>

#include "framework/CPoint.h"
#include "framework/CRect.h"
#include "model/CBezierPath.h"

class CNimloStudioDoc;

// The modifier keys held with the mouse.
struct ToolKeys {
  bool shift = false;
  bool alt = false;
};

// What a tool may touch: the drawing and the view's marquee. Points reach the
// tools in drawing units; `probe` is where the mouse really is, for hit tests
// that keep their reach in screen pixels whatever the view's scale. Without
// it a hit is tested at the point itself with the usual reach.
struct CToolContext {
  // Without a view, a drag starts as far from the press as a hit reaches.
  static constexpr double kDefaultDragStart = CBezierPath::kHitReach;

  CNimloStudioDoc& doc;
  CRect& marquee;
  std::optional<HitProbe> probe = std::nullopt;
  // The modifier keys held with the mouse event.
  ToolKeys keys{};
  // Drawing units per screen pixel at the view's scale, for tolerances that
  // stay the same on the screen.
  double unitsPerPixel = 1.0;
  // How far, in drawing units, the mouse must go from a press before the
  // gesture counts as a drag rather than a shaky click: the double-click
  // distance of the platform, in screen pixels at the view's scale.
  double dragStart = kDefaultDragStart;

  HitProbe HitAt(CPoint point) const { return probe ? *probe : CBezierPath::ProbeAt(point.x, point.y); }
};

// One canvas tool: what a left-button press, a move with the button held and
// the release do. The tools of single points keep little state of their own
// (the gesture lives mostly in the paths' selection and grab and in the
// marquee, and what a tool keeps between its calls it checks against the
// paths before using it); the pencil keeps the stroke it records and the
// transform tool the paths as the gesture found them. Every edit that
// changes the drawing marks the document modified.
class CCanvasTool {
 public:
  virtual ~CCanvasTool() = default;

  // Answers whether the canvas should repaint.
  virtual bool Press(CToolContext context, CPoint point) = 0;
  // The canvas repaints after every move with the button held, edited or not.
  virtual void Drag(CToolContext context, CPoint point);
  // Answers whether the canvas should repaint.
  virtual bool Release(CToolContext context);
  // Whether an arrow key would move something of the drawing now; the
  // canvas scrolls with the arrows otherwise.
  virtual bool Nudges(const CNimloStudioDoc& doc) const;
  // An arrow key: moves what the tool holds by `by` drawing units, as one
  // edit the caller opens. Answers whether anything moved.
  virtual bool Nudge(CToolContext context, CPoint by);

 protected:
  CCanvasTool() = default;
  CCanvasTool(const CCanvasTool&) = default;
  CCanvasTool& operator=(const CCanvasTool&) = default;
};
