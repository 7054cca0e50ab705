#include "canvas/picture/CBackdropImage.h"

#include <QPainter>

#include <cstring>

#include "canvas/CanvasStyle.h"
#include "canvas/picture/CanvasPainter.h"
#include "canvas/picture/TintedPainting.h"

void CBackdropImage::Update(QSize size, const CViewTransform& view, const CanvasBackdrop& backdrop,
                            CDrawingMaskCache& masks, int bands) {
  const bool sameView =
      view.Scale() == m_view.Scale() && view.PlaceX() == m_view.PlaceX() && view.PlaceY() == m_view.PlaceY();
  const QSize made = m_masked ? m_mask.size : m_image.size();
  if (made == size && sameView && backdrop.revision == m_revision) return;
  m_view = view;
  m_revision = backdrop.revision;
  m_masked = backdrop.tinted.empty();
  if (m_masked) {
    m_image = QImage();
    CDrawingMaskCache::Clear(m_mask, size);
    // A frame never shown brings several new drawings: their masks are
    // made side by side on the cores first.
    masks.MakeMissing(backdrop.drawings, size, view, bands);
    for (const std::vector<CBezierPath>* drawing : backdrop.drawings) masks.AddDrawing(m_mask, *drawing, view);
    return;
  }
  m_mask = {};
  if (m_image.size() != size) m_image = QImage(size, QImage::Format_ARGB32_Premultiplied);
  m_image.fill(canvas_style::kBackground);
  QPainter painter(&m_image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  ApplyView(painter, view);
  // Under every black curve: where one covers a tinted pixel, black wins, as
  // it would over white.
  tinted_painting::Paint(painter, backdrop.tinted);
  for (const std::vector<CBezierPath>* drawing : backdrop.drawings) {
    for (const CBezierPath& path : *drawing) path.Draw(painter);
  }
}

void CBackdropImage::Drop() {
  m_image = QImage();
  m_masked = false;
}

void CBackdropImage::CopyTo(QImage& image) const {
  if (m_masked) {
    CDrawingMaskCache::Expand(m_mask, image);
  } else {
    // The same size and format: a plain copy of the pixels, keeping the image's memory.
    std::memcpy(image.bits(), m_image.constBits(), static_cast<std::size_t>(image.sizeInBytes()));
  }
}

void CBackdropImage::RestoreArea(QPainter& painter, QImage& image, const QRect& area) const {
  if (m_masked) {
    CDrawingMaskCache::Expand(m_mask, image, area);
    return;
  }
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(area.topLeft(), m_image, area);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}
