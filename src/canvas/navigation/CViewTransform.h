#pragma once

#include <cstdint>

#include "framework/CPoint.h"
#include "framework/CRect.h"

// How the canvas shows the drawing: at a scale, with the viewport's top-left
// corner at a place. The place is in scaled pixels, the drawing's units times
// the scale, so that
//
//   screen = drawing * scale - place,   drawing = (screen + place) / scale.
//
// At scale 1 and place (0, 0) both maps are the identity, and every pixel is
// exactly where the drawing's integer coordinates say. Nothing here knows a
// window: the canvas, the tools, painting and export all map through it.
class CViewTransform {
 public:
  struct Position {
    double x = 0.0;
    double y = 0.0;
    friend constexpr bool operator==(Position, Position) = default;
  };

  // A rectangle in drawing units, edges inclusive.
  struct Area {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
  };

  static constexpr double kMinScale = 1.0 / 16.0;
  static constexpr double kMaxScale = 64.0;
  // Room left around the drawing when it is fitted, in screen pixels.
  static constexpr int kFitMargin = 20;
  // Screen coordinates handed to the painter stay within this, so a point
  // far outside the viewport at a large scale cannot overflow it.
  static constexpr std::int32_t kScreenLimit = 1 << 24;

  double Scale() const { return m_scale; }
  std::int64_t PlaceX() const { return m_placeX; }
  std::int64_t PlaceY() const { return m_placeY; }
  bool IsIdentity() const { return m_scale == 1.0 && m_placeX == 0 && m_placeY == 0; }

  Position ToDrawing(Position screen) const;
  Position ToScreen(Position drawing) const;
  // The integer drawing point a mouse position stands for: truncated toward
  // zero, as the pen truncates its control points, and kept within the
  // coordinates a drawing may hold.
  CPoint DrawingPointAt(CPoint screen) const;
  // The screen pixel that shows a drawing point: the one whose square holds
  // it, where the painter puts a one-pixel line through the point.
  CPoint ScreenPixelOf(CPoint drawing) const;
  // A length of screen pixels in drawing units.
  double ToDrawingLength(double screenPixels) const { return screenPixels / m_scale; }
  // The part of the drawing a viewport of the given size shows.
  Area Visible(int width, int height) const;

  // 100 % with the drawing's origin at the viewport's top-left corner.
  void Reset();
  void SetPlace(std::int64_t x, std::int64_t y);
  void ScrollBy(std::int64_t dx, std::int64_t dy) { SetPlace(m_placeX + dx, m_placeY + dy); }
  // Changes the scale (kept within its limits) so that the drawing position
  // under the screen position stays there, to within half a pixel.
  void ZoomAbout(double scale, Position screen);
  // Scales and places the drawing area (edges inclusive) so that it fills a
  // viewport of the given size less kFitMargin on every side, centred, at no
  // more than maxScale. An area of no extent keeps scale 1 (or maxScale when
  // that is less) and is centred.
  void Fit(const Area& area, int width, int height, double maxScale = kMaxScale);

  // The zoom steps: the powers of the square root of two, so that every
  // second step is a power of two, from kMinScale to kMaxScale. These give
  // the next step above and below a scale, which need not be a step itself;
  // at the limits they give the limit.
  static double StepUp(double scale);
  static double StepDown(double scale);
  static double Clamp(double scale);

 private:
  double m_scale = 1.0;
  std::int64_t m_placeX = 0;
  std::int64_t m_placeY = 0;
};
