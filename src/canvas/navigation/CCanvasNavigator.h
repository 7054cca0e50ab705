#pragma once

#include <QPoint>
#include <QSize>

#include <optional>

#include "canvas/navigation/CViewTransform.h"
#include "canvas/navigation/CanvasNavigation.h"
#include "canvas/navigation/ScrollSpan.h"
#include "framework/CRect.h"

// Where the canvas looks and how far its scroll bars let it go: owns the view
// transform and the bars' spans and works out every move of the view (zoom,
// scrolling, fitting, the wheel, autoscroll) as numbers, which the widget
// only passes on.
//
// The drawing's extent comes in as `bounds`, in drawing units (nothing when
// nothing is drawn), and the viewport's as a size in screen pixels.
class CCanvasNavigator {
 public:
  const CViewTransform& View() const { return m_view; }
  // The bars as last worked out by UpdateSpans.
  const ScrollBarSetting& BarX() const { return m_barX; }
  const ScrollBarSetting& BarY() const { return m_barY; }
  const ScrollSpan& SpanX() const { return m_spanX; }
  const ScrollSpan& SpanY() const { return m_spanY; }

  // A new or opened drawing: 100 % at the origin, or fitted into `room`
  // (never above 100 %) when the drawing does not lie wholly in it there.
  void ShowFromOrigin(const std::optional<CRect>& bounds, QSize room);
  // Shows the whole drawing in `room`; with nothing drawn, the view a new
  // document starts with.
  void Fit(const std::optional<CRect>& bounds, QSize room);
  // Zooms to the scale with the drawing point under `screen` kept there.
  void ZoomAbout(double scale, QPoint screen);
  bool CanZoomIn() const { return m_view.Scale() < CViewTransform::kMaxScale; }
  bool CanZoomOut() const { return m_view.Scale() > CViewTransform::kMinScale; }
  // Moves the view by screen pixels; false, with nothing changed, for no move.
  bool ScrollBy(int dx, int dy);
  // The place the bars' values stand for: the user moved a bar. An axis
  // whose bar still shows the value it was given keeps its place, which a
  // bar counting in units of several pixels could not give back exactly.
  void FollowBars(int valueX, int valueY);
  // One autoscroll tick with the mouse at `mouse` over a viewport of `size`;
  // false, with nothing changed, while the mouse is inside.
  bool AutoScroll(QPoint mouse, QSize size);
  // The scale a Ctrl+wheel turn zooms to; nothing while the turns gathered
  // make no whole notch.
  std::optional<double> WheelZoom(int angle);
  // How far a wheel turn scrolls: within what the bars offer, as dragging
  // them would.
  canvas_navigation::Shift WheelScroll(int angleX, int angleY, bool sideways, int linesPerNotch) const;

  // Works out the spans and the bars for the drawing in a viewport of the
  // given size. While anything is dragged the spans only grow: a slider
  // under the mouse or a point being dragged past the edge must not see
  // them shrink.
  void UpdateSpans(const std::optional<CRect>& bounds, QSize visible, bool dragging);
  // After any move of the view: true when the scale is another than when
  // this was last asked. The spans kept then measure another scale, so they
  // start afresh at the place.
  bool TakeRescale();

  // An opened drawing is shown again from the origin while the pane settles
  // on its size, until it is first painted; any move of the view ends that.
  void StartSettling() { m_settling = true; }
  void EndSettling() { m_settling = false; }
  bool IsSettling() const { return m_settling; }

 private:
  CViewTransform m_view;
  double m_toldScale = 1.0;
  ScrollSpan m_spanX;
  ScrollSpan m_spanY;
  ScrollBarSetting m_barX;
  ScrollBarSetting m_barY;
  int m_pendingWheelZoom = 0;
  bool m_settling = false;
};
