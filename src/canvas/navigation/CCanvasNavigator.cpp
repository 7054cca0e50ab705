/*
 * Turns each request to move the canvas view into a new scale and place on the one view transform
 * it owns, and derives the scroll bars from that. The moves leave the spans and bars as they were
 * until UpdateSpans runs, so FollowBars and WheelScroll work against the results of its last run.
 * After a move that may have changed the scale, TakeRescale has to come before UpdateSpans, or a
 * drag would unite spans measured in different scaled pixels.
 */
#include "canvas/navigation/CCanvasNavigator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "canvas/picture/DrawingBounds.h"

namespace {

// The first and last scaled pixel of a stretch of drawing units.
std::pair<std::int64_t, std::int64_t> ScaledSpan(double first, double last, double scale) {
  // Rounded outward so that no partly covered pixel is lost: 10.5 to 20.2 at scale 1 gives 10 to
  // 21.
  return {static_cast<std::int64_t>(std::floor(first * scale)), static_cast<std::int64_t>(std::ceil(last * scale))};
}

// The span on one axis: the painted drawing, or the place alone, and what
// the viewport shows from the place; united with the span kept from before
// when only growing and the place lies in it.
ScrollSpan SpanOf(std::optional<std::pair<std::int64_t, std::int64_t>> content, std::int64_t place, int length,
                  const ScrollSpan& kept, bool onlyGrow) {
  const auto [first, last] = content.value_or(std::pair{place, place});
  const ScrollSpan span = ScrollSpan::Covering(first, last, place, length);
  if (onlyGrow && kept.minimum <= place && place <= kept.maximum) return span.United(kept);
  return span;
}

}  // namespace

void CCanvasNavigator::ShowFromOrigin(const std::optional<CRect>& bounds, QSize room) {
  m_view.Reset();
  if (!bounds || room.isEmpty()) return;
  const CViewTransform::Area painted = drawing_bounds::Painted(*bounds);
  // After Reset one drawing unit is one pixel from the corner, so the painted area compares
  // directly with the room.
  const bool inside =
      painted.left >= 0.0 && painted.top >= 0.0 && painted.right <= room.width() && painted.bottom <= room.height();
  if (!inside) m_view.Fit(painted, room.width(), room.height(), 1.0);
}

void CCanvasNavigator::Fit(const std::optional<CRect>& bounds, QSize room) {
  if (!bounds) {
    m_view.Reset();
  } else {
    m_view.Fit(drawing_bounds::Painted(*bounds), room.width(), room.height());
  }
  m_settling = false;
}

void CCanvasNavigator::ZoomAbout(double scale, QPoint screen) {
  m_view.ZoomAbout(scale, {static_cast<double>(screen.x()), static_cast<double>(screen.y())});
  m_settling = false;
}

bool CCanvasNavigator::ScrollBy(int dx, int dy) {
  if (dx == 0 && dy == 0) return false;
  m_view.ScrollBy(dx, dy);
  m_settling = false;
  return true;
}

void CCanvasNavigator::FollowBars(int valueX, int valueY) {
  // With a unit of 4, place 10 is shown as value 2, which stands for place 8; reading back an
  // untouched bar would shift the view by 2 pixels.
  const std::int64_t x = valueX != m_barX.value ? m_barX.PlaceOf(valueX) : m_view.PlaceX();
  const std::int64_t y = valueY != m_barY.value ? m_barY.PlaceOf(valueY) : m_view.PlaceY();
  m_view.SetPlace(x, y);
  m_settling = false;
}

bool CCanvasNavigator::AutoScroll(QPoint mouse, QSize size) {
  const canvas_navigation::Shift step =
      canvas_navigation::AutoScrollStep(CPoint{mouse.x(), mouse.y()}, size.width(), size.height());
  if (step == canvas_navigation::Shift{}) return false;
  m_view.ScrollBy(step.dx, step.dy);
  m_settling = false;
  return true;
}

std::optional<double> CCanvasNavigator::WheelZoom(int angle) {
  const int steps = canvas_navigation::WheelZoomSteps(m_pendingWheelZoom, angle);
  if (steps == 0) return std::nullopt;
  // Each step starts from the result of the last, so two notches up from scale 1 give 2. The view
  // is not changed here, only the gathered angle.
  double scale = m_view.Scale();
  for (int i = 0; i < steps; ++i) scale = CViewTransform::StepUp(scale);
  for (int i = 0; i > steps; --i) scale = CViewTransform::StepDown(scale);
  return scale;
}

canvas_navigation::Shift CCanvasNavigator::WheelScroll(int angleX, int angleY, bool sideways, int linesPerNotch) const {
  const canvas_navigation::Shift shift = canvas_navigation::WheelScroll(angleX, angleY, sideways, linesPerNotch);
  // A span from UpdateSpans includes the place it was made for, so clamping can shorten a move
  // from there but not reverse it: from place 90 with a maximum of 100, a shift of 60 becomes 10.
  const std::int64_t x = std::clamp(m_view.PlaceX() + shift.dx, m_spanX.minimum, m_spanX.maximum);
  const std::int64_t y = std::clamp(m_view.PlaceY() + shift.dy, m_spanY.minimum, m_spanY.maximum);
  return {static_cast<int>(x - m_view.PlaceX()), static_cast<int>(y - m_view.PlaceY())};
}

void CCanvasNavigator::UpdateSpans(const std::optional<CRect>& bounds, QSize visible, bool dragging) {
  std::optional<std::pair<std::int64_t, std::int64_t>> contentX;
  std::optional<std::pair<std::int64_t, std::int64_t>> contentY;
  if (bounds) {
    const CViewTransform::Area painted = drawing_bounds::Painted(*bounds);
    contentX = ScaledSpan(painted.left, painted.right, m_view.Scale());
    contentY = ScaledSpan(painted.top, painted.bottom, m_view.Scale());
  }
  m_spanX = SpanOf(contentX, m_view.PlaceX(), visible.width(), m_spanX, dragging);
  m_spanY = SpanOf(contentY, m_view.PlaceY(), visible.height(), m_spanY, dragging);
  m_barX = ScrollBarSetting::For(m_spanX, m_view.PlaceX(), visible.width(), canvas_navigation::kScrollLine);
  m_barY = ScrollBarSetting::For(m_spanY, m_view.PlaceY(), visible.height(), canvas_navigation::kScrollLine);
}

bool CCanvasNavigator::TakeRescale() {
  if (m_view.Scale() == m_toldScale) return false;
  m_toldScale = m_view.Scale();
  // A span of just the place adds nothing when the next UpdateSpans unites it during a drag.
  m_spanX = ScrollSpan{m_view.PlaceX(), m_view.PlaceX()};
  m_spanY = ScrollSpan{m_view.PlaceY(), m_view.PlaceY()};
  return true;
}
