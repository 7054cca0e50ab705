#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "canvas/tools/CCanvasTool.h"

// The pen and the add-anchor pen: a press with no current path at the end of
// the list starts a path there, otherwise it appends a straight segment from
// the current path's last point to the press, its control points at the
// thirds. A press on the first anchor of a path of two anchors or more
// closes it instead: the appended segment ends exactly on the first anchor
// (so a closed path's last anchor lies on its first) and the path's style
// says closed; the release then ends the path, as choosing the pen again
// does. A closed path takes no more segments.
//
// Dragging before the release, beyond the drag distance, gives the new
// anchor smooth handles following the mouse: the outgoing one on the mouse,
// the incoming one (the new segment's second control point) mirrored about
// the anchor; with Alt only the outgoing one follows. The outgoing handle of
// an open path's last anchor belongs to the segment the next press appends,
// so the tool keeps it until then. Coming back within the drag distance
// leaves the segment as a click would.
class CPenTool : public CCanvasTool {
 public:
  bool Press(CToolContext context, CPoint point) override;
  void Drag(CToolContext context, CPoint point) override;
  bool Release(CToolContext context) override;

 private:
  // An outgoing handle no point holds yet, with the path it was made for:
  // used only while that path is current and still ends as it did.
  struct Outgoing {
    std::int32_t path = 0;
    std::size_t count = 0;
    CPoint anchor;
    CPoint handle;
  };
  // The press under way: the path and the index of the anchor it placed;
  // for a press that closed the path, the first segment's first control
  // point as it was, which the drag moves as the closing anchor's outgoing
  // handle.
  struct Gesture {
    std::int32_t path = 0;
    std::int32_t anchor = 0;
    std::optional<CPoint> firstHandleBefore;
  };

  std::optional<CPoint> TakeOutgoing(const CNimloStudioDoc& doc);

  std::optional<Outgoing> m_outgoing;
  std::optional<Gesture> m_gesture;
};
