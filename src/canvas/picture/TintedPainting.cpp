/*
 * Strokes several drawings over one another, each in a single colour, leaving out path segments
 * that cannot show.
 */
#include "canvas/picture/TintedPainting.h"

#include <QPainter>

#include "canvas/picture/CurveOutline.h"

namespace tinted_painting {

void Paint(QPainter& painter, std::span<const TintedDrawing> drawings) {
  const QRectF visible = curve_outline::VisibleArea(painter);
  // Visible area and pen shape depend on the painter's transform, so they are worked out once;
  // between drawings only the pen's colour changes.
  const bool hairline = curve_outline::NeedsHairline(painter.worldTransform().m11());
  QPen pen = hairline ? curve_outline::HairlinePen() : curve_outline::CurvePen();
  for (const TintedDrawing& tinted : drawings) {
    if (tinted.drawing == nullptr) continue;
    pen.setColor(QColor::fromRgba(tinted.colour));
    for (const CBezierPath& path : *tinted.drawing) {
      const QPainterPath chain = curve_outline::VisibleChain(path, visible);
      if (!chain.isEmpty()) painter.strokePath(chain, pen);
    }
  }
}

}  // namespace tinted_painting
