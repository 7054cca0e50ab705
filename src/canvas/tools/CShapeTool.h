#pragma once

#include <cstdint>
#include <optional>

#include "canvas/tools/CCanvasTool.h"

enum class ShapeKind { Ellipse, Rectangle };

// The ellipse and rectangle tools: a drag from corner to corner (Shift: a
// circle or a square; Alt: from the centre) makes one closed path in the
// document's current style, appended to the drawing, current and with every
// anchor selected after the release so that it can be styled at once. The
// shape follows the mouse while the button is held; a press that never went
// beyond the drag distance makes nothing.
class CShapeTool : public CCanvasTool {
 public:
  explicit CShapeTool(ShapeKind kind) : m_kind(kind) {}

  bool Press(CToolContext context, CPoint point) override;
  void Drag(CToolContext context, CPoint point) override;
  bool Release(CToolContext context) override;

 private:
  // The shape under way: where the press was, the path it appended and the
  // path current before it.
  struct Gesture {
    CPoint press;
    std::int32_t path = 0;
    std::int32_t currentBefore = -1;
  };

  // The gesture when its path is still the last and current one; a drag
  // whose press never came here has none.
  std::optional<Gesture> Live(const CNimloStudioDoc& doc) const;

  ShapeKind m_kind;
  std::optional<Gesture> m_gesture;
};
