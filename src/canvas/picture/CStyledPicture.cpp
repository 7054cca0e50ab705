/*
 * Paints a frame in two stages: the layers below the edited drawing come from a kept image, and
 * the rest is painted over it each time. Paint builds a key of what that image depends on and
 * calls MakeBelow when the key differs. The edited paths are not in the key, so changing them
 * alone does not remake the image.
 */
#include "canvas/picture/CStyledPicture.h"

#include <QPainter>

#include "canvas/CanvasStyle.h"
#include "canvas/picture/CanvasPainter.h"

CStyledPicture::BelowKey CStyledPicture::KeyOf(QSize size, const CViewTransform& view,
                                               const CanvasBackdrop& backdrop) {
  BelowKey key{size, view.Scale(), view.PlaceX(), view.PlaceY(), backdrop.revision, backdrop.antialias, {}, {}, {}};
  for (const styled_painting::PictureLayer& layer : backdrop.below) {
    // Only the address is compared, not the points; a change within a drawing has to show in the
    // backdrop's revision.
    key.drawings.push_back(layer.paths.data());
    key.opacities.push_back(layer.opacity);
  }
  for (const TintedDrawing& tinted : backdrop.tinted) {
    key.drawings.push_back(tinted.drawing != nullptr ? tinted.drawing->data() : nullptr);
    key.tints.push_back(tinted.colour);
  }
  return key;
}

void CStyledPicture::MakeBelow(const BelowKey& key, const CViewTransform& view, const CanvasBackdrop& backdrop) {
  if (m_below.size() != key.size) m_below = QImage(key.size, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&m_below);
  PaintCanvasBelow(painter, key.size, view, backdrop);
  m_belowKey = key;
  ++m_belowMade;
}

void CStyledPicture::Drop() {
  m_below = QImage();
  m_belowKey = {};
}

void CStyledPicture::Paint(QPainter& painter, QSize size, std::span<const CBezierPath> paths,
                           std::int32_t currentPath, const CRect& marquee, const CViewTransform& view,
                           const CanvasBackdrop& backdrop, const QRect& area) {
  const QRect whole(QPoint(0, 0), size);
  const QRect part = area.isEmpty() ? whole : area & whole;
  // An area wholly outside the picture ends here, before the lower image could be made for
  // nothing.
  if (part.isEmpty()) return;
  BelowKey key = KeyOf(size, view, backdrop);
  if (m_below.isNull() || !(key == m_belowKey)) MakeBelow(key, view, backdrop);
  painter.save();
  // Intersecting keeps any clip the caller has already set on the painter.
  if (part != whole) painter.setClipRect(part, Qt::IntersectClip);
  // A plain copy: the image is opaque, so this equals painting it over.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(part.topLeft(), m_below, part);
  // Source mode would replace the pixels below instead of blending, so translucent layers and
  // smoothed edges need the usual mode back.
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  PaintCanvasAbove(painter, paths, currentPath, marquee, view, backdrop);
  painter.restore();
}
