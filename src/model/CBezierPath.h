#pragma once

#include <cstdint>
#include <vector>

#include "framework/CPoint.h"
#include "framework/CRect.h"
#include "model/PathStyle.h"

// The canvas library draws paths; the model itself stays free of the toolkit.
class QPainter;

// Where the mouse is, in drawing units, and how near a point must lie to
// count as under it: closer than `reach` on both axes. A view that shows the
// drawing at a scale gives a fractional position and a reach that stays the
// same number of screen pixels.
struct HitProbe {
  double x = 0.0;
  double y = 0.0;
  double reach = 0.0;
};

// One path of the drawing: a chain of cubic Bezier segments stored flat.
// Indices 0, 3, 6, ... are anchors; the two points between consecutive
// anchors are the control points of that segment, so n segments take 3n + 1
// points. Beside the geometry the path carries the state of the current mouse
// gesture: the selected point indices and the point the mouse holds.
class CBezierPath {
 public:
  // Half the side of the square in which a point counts as under the mouse,
  // exclusive: a point 4 px away on both axes is hit, 5 px away is not.
  static constexpr std::int32_t kHitReach = 5;
  // Dragging keeps every coordinate within this range, so that repeated
  // drags can neither overflow nor produce a drawing that cannot be saved.
  static constexpr std::int32_t kMaxCoordinate = 1'000'000'000;

  explicit CBezierPath(CPoint first);
  // A path holding the given points, nothing selected or grabbed.
  static CBezierPath FromPoints(std::vector<CPoint> points, PathStyle style = {});
  // The path's points and style, without the selection or grab of a gesture:
  // how a path is copied into the history, a keyframe or the clipboard.
  CBezierPath Unselected() const { return FromPoints(m_points, m_style); }

  // The grabbed index belongs to a gesture on one path and is never copied:
  // a new copy has none, an assigned path keeps its own. Moves follow the
  // same rules so that the drawing's list behaves the same whichever it uses.
  CBezierPath(const CBezierPath& other);
  CBezierPath(CBezierPath&& other) noexcept;
  CBezierPath& operator=(const CBezierPath& other);
  CBezierPath& operator=(CBezierPath&& other) noexcept;
  ~CBezierPath() = default;

  // A probe at an integer mouse position with the usual reach.
  static constexpr HitProbe ProbeAt(std::int32_t x, std::int32_t y) {
    return HitProbe{static_cast<double>(x), static_cast<double>(y), kHitReach};
  }

  // Grabs the first anchor under the mouse, or none. The selection stays.
  void HitAnchor(std::int32_t x, std::int32_t y) { HitAnchor(ProbeAt(x, y)); }
  void HitAnchor(const HitProbe& probe);
  // Selects and grabs the first point of either kind under the mouse.
  bool SelectPointAt(std::int32_t x, std::int32_t y) { return SelectPointAt(ProbeAt(x, y)); }
  bool SelectPointAt(const HitProbe& probe);
  // Selects the anchors strictly inside the rectangle, corners in any order;
  // does nothing and answers false while a point is grabbed.
  bool SelectAnchorsInRect(const CRect& rect);
  // Moves the selected control point onto the mouse, or else every selected
  // anchor with its control points by the grabbed point's distance to the mouse.
  // Answers whether any point changed place, so the caller knows whether the
  // drawing was edited.
  bool DragSelection(std::int32_t x, std::int32_t y);
  // Removes every anchor under the mouse with its control points; true only
  // when the anchor hit is the path's only point, which then stays.
  bool DeleteAnchorAt(std::int32_t x, std::int32_t y) { return DeleteAnchorAt(ProbeAt(x, y)); }
  bool DeleteAnchorAt(const HitProbe& probe);
  // Removes every selected anchor with its control points, as DeleteAnchorAt
  // removes one (the same merges), and empties the selection. The only
  // point of a path stays. Answers whether any point went.
  bool DeleteSelectedAnchors();
  // True when the selection holds an anchor of the path.
  bool HasSelectedAnchor() const;
  // Empties a path of exactly one point and answers whether it did.
  bool CollapseIfSinglePoint();
  void AppendSegment(CPoint c1, CPoint c2, CPoint end);

  // Only for a path that holds at least one point.
  const CPoint& LastPoint() const { return m_points.back(); }
  bool IsAnchorGrabbed() const { return m_grabbed >= 0; }
  void SetGrabbed(std::int32_t index) { m_grabbed = index; }

  // Strokes the segments in black; defined by the canvas library.
  void Draw(QPainter& painter) const;
  // Anchors (filled when selected), tangent lines and control points in green,
  // as the current path shows them; defined by the canvas library.
  void DrawHandles(QPainter& painter) const;

  static bool IsAnchorIndex(std::int32_t index) { return index % 3 == 0; }
  static bool IsHit(CPoint point, std::int32_t x, std::int32_t y) { return IsHit(point, ProbeAt(x, y)); }
  static bool IsHit(CPoint point, const HitProbe& probe);
  // The point pinned into the coordinate range, so that no edit can make a
  // drawing that cannot be saved.
  static CPoint ClampPoint(CPoint point);

  std::vector<CPoint> m_points;
  PathStyle m_style;
  std::vector<std::int32_t> m_selected;
  std::int32_t m_grabbed = -1;

 private:
  std::int32_t Count() const { return static_cast<std::int32_t>(m_points.size()); }
  bool IsValidIndex(std::int32_t index) const { return index >= 0 && index < Count(); }
  void RemoveAnchor(std::int32_t index);
  static std::int32_t ClampCoordinate(std::int64_t value);
};
