#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>

#include "canvas/navigation/CViewTransform.h"
#include "canvas/picture/CDrawingMaskCache.h"
#include "canvas/picture/CanvasBackdrop.h"

class QPainter;

// The drawings shown under the edited one, as the canvas picture's kept image
// starts from them: put together from their masks when none is tinted, else
// painted once on white with the tinted ones at the bottom; made again only
// when their revision, the size or the view changes.
class CBackdropImage {
 public:
  // Makes the backdrop for a picture of the given size and view, unless the
  // one made last still serves. Masks it lacks are made side by side in
  // `bands` bands and kept in `masks`.
  void Update(QSize size, const CViewTransform& view, const CanvasBackdrop& backdrop, CDrawingMaskCache& masks,
              int bands);
  // The picture shows no backdrop: the image made goes, so that the next
  // Update makes one afresh.
  void Drop();

  // The revision of the backdrop last made.
  std::uint64_t Revision() const { return m_revision; }
  // Made from masks, as Mask(), rather than painted.
  bool IsMasked() const { return m_masked; }
  const CDrawingMaskCache::Mask& Mask() const { return m_mask; }

  // Copies the whole backdrop into an image of its size and format.
  void CopyTo(QImage& image) const;
  // Puts the backdrop back in `area` of the image `painter` paints on.
  void RestoreArea(QPainter& painter, QImage& image, const QRect& area) const;

 private:
  QImage m_image;
  CViewTransform m_view;
  std::uint64_t m_revision = 0;
  bool m_masked = false;
  CDrawingMaskCache::Mask m_mask;
};
