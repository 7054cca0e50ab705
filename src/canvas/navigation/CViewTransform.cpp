/*
 * Maps between screen pixels and drawing units through one scale and one integer place, and
 * computes both for zooming and fitting. Each new scale passes through Clamp, so the scale that
 * ToDrawing divides by is never zero. Mapped values are limited while still doubles, because
 * converting a double outside the integer's range is undefined. The zoom steps work on a scale
 * passed in and touch no state.
 */
#include "canvas/navigation/CViewTransform.h"

#include <algorithm>
#include <cmath>

#include "model/CBezierPath.h"

namespace {

// The place may go far beyond what the scroll bars span (panning needs no
// drawing there), but not so far that mapping a mouse position loses whole
// units in a double.
constexpr std::int64_t kPlaceLimit = std::int64_t{1} << 40;
// Steps are counted in half powers of two: scale = 2^(step / 2).
constexpr int kLowestStep = -8;   // 1/16
constexpr int kHighestStep = 12;  // 64
// Scales this close to a step count as that step, so that a scale reached by
// arithmetic steps on to the next one instead of landing on itself.
constexpr double kStepTolerance = 1e-9;

// Even steps are exact powers of two; odd ones take out one factor of the root first, so step -3
// is the root times 2^-2, about 0.354.
double StepScale(int step) {
  if (step % 2 == 0) return std::ldexp(1.0, step / 2);
  return std::ldexp(std::sqrt(2.0), (step - 1) / 2);
}

double StepsOf(double scale) { return 2.0 * std::log2(scale); }

std::int32_t ToDrawingUnit(double value) {
  const double limit = CBezierPath::kMaxCoordinate;
  return static_cast<std::int32_t>(std::clamp(std::trunc(value), -limit, limit));
}

// Floor rather than truncation keeps pixels left of or above the viewport apart from its first
// one: -0.5 becomes -1, not 0.
std::int32_t ToScreenPixel(double value) {
  const double limit = CViewTransform::kScreenLimit;
  return static_cast<std::int32_t>(std::clamp(std::floor(value), -limit, limit));
}

std::int64_t ToPlace(double value) {
  const double limit = static_cast<double>(kPlaceLimit);
  return static_cast<std::int64_t>(std::clamp(std::round(value), -limit, limit));
}

}  // namespace

CViewTransform::Position CViewTransform::ToDrawing(Position screen) const {
  return {(screen.x + static_cast<double>(m_placeX)) / m_scale, (screen.y + static_cast<double>(m_placeY)) / m_scale};
}

CViewTransform::Position CViewTransform::ToScreen(Position drawing) const {
  return {drawing.x * m_scale - static_cast<double>(m_placeX), drawing.y * m_scale - static_cast<double>(m_placeY)};
}

CPoint CViewTransform::DrawingPointAt(CPoint screen) const {
  const Position d = ToDrawing({static_cast<double>(screen.x), static_cast<double>(screen.y)});
  return CPoint{ToDrawingUnit(d.x), ToDrawingUnit(d.y)};
}

CPoint CViewTransform::ScreenPixelOf(CPoint drawing) const {
  const Position s = ToScreen({static_cast<double>(drawing.x), static_cast<double>(drawing.y)});
  return CPoint{ToScreenPixel(s.x), ToScreenPixel(s.y)};
}

CViewTransform::Area CViewTransform::Visible(int width, int height) const {
  const Position topLeft = ToDrawing({0.0, 0.0});
  const Position bottomRight = ToDrawing({static_cast<double>(width), static_cast<double>(height)});
  return Area{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void CViewTransform::Reset() {
  m_scale = 1.0;
  m_placeX = 0;
  m_placeY = 0;
}

void CViewTransform::SetPlace(std::int64_t x, std::int64_t y) {
  m_placeX = std::clamp(x, -kPlaceLimit, kPlaceLimit);
  m_placeY = std::clamp(y, -kPlaceLimit, kPlaceLimit);
}

void CViewTransform::ZoomAbout(double scale, Position screen) {
  // Taken before the scale changes, since ToDrawing uses the current one. Going from scale 1 at
  // place 0 to scale 2 about screen x 100 gives place 100, and (100 + 100) / 2 is 100 again.
  const Position fixed = ToDrawing(screen);
  m_scale = Clamp(scale);
  m_placeX = ToPlace(fixed.x * m_scale - screen.x);
  m_placeY = ToPlace(fixed.y * m_scale - screen.y);
}

void CViewTransform::Fit(const Area& area, int width, int height, double maxScale) {
  // At least one pixel of room, so the scale stays positive in a viewport smaller than its
  // margins.
  const double roomX = std::max(width - 2 * kFitMargin, 1);
  const double roomY = std::max(height - 2 * kFitMargin, 1);
  const double extentX = area.right - area.left;
  const double extentY = area.bottom - area.top;
  double scale = 1.0;
  if (extentX > 0.0 && extentY > 0.0) {
    scale = std::min(roomX / extentX, roomY / extentY);
  } else if (extentX > 0.0) {
    scale = roomX / extentX;
  } else if (extentY > 0.0) {
    scale = roomY / extentY;
  }
  m_scale = Clamp(std::min(scale, maxScale));
  const double centreX = (area.left + area.right) / 2.0;
  const double centreY = (area.top + area.bottom) / 2.0;
  // For an area from 0 to 1000 at scale 0.5 in a viewport 540 wide, the place is 250 - 270 = -20,
  // which puts the left edge at screen 20, the margin.
  m_placeX = ToPlace(centreX * m_scale - width / 2.0);
  m_placeY = ToPlace(centreY * m_scale - height / 2.0);
}

double CViewTransform::Clamp(double scale) {
  if (!(scale > kMinScale)) return kMinScale;  // NaN included
  return std::min(scale, kMaxScale);
}

double CViewTransform::StepUp(double scale) {
  // Floor plus one finds the next step even from between two: 1.2 lies at about 0.53 steps and
  // goes to step 1, about 1.414, while StepDown takes it to step 0.
  const int step = static_cast<int>(std::floor(StepsOf(Clamp(scale)) + kStepTolerance)) + 1;
  return StepScale(std::min(step, kHighestStep));
}

double CViewTransform::StepDown(double scale) {
  const int step = static_cast<int>(std::ceil(StepsOf(Clamp(scale)) - kStepTolerance)) - 1;
  return StepScale(std::max(step, kLowestStep));
}
