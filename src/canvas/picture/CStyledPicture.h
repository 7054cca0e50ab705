#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <span>
#include <vector>

#include "canvas/navigation/CViewTransform.h"
#include "canvas/picture/CanvasBackdrop.h"
#include "canvas/picture/StyledPainting.h"
#include "framework/CRect.h"
#include "model/CBezierPath.h"

class QPainter;

// The canvas picture of a frame that is not all opaque black curves: paths
// of their own colours, widths and fills, translucent layers, smoothed
// edges. Painting order matters there, so the picture is put together in
// the order the layers lie: the white background with the onion skin and
// the layers below the edited one, kept in an image from one paint to the
// next (made again only when their revision, the size, the view or the
// smoothing changes); then the edited drawing at its layer's opacity and the
// layers above it, painted over a copy of that image within the area
// repainted, which the culling of the styled painter keeps in proportion to
// what shows there. Every step is the plain painter's own, so the picture is
// exactly styled_painting's of all the layers.
class CStyledPicture {
 public:
  void Paint(QPainter& painter, QSize size, std::span<const CBezierPath> paths, std::int32_t currentPath,
             const CRect& marquee, const CViewTransform& view, const CanvasBackdrop& backdrop, const QRect& area);

  // Drops the kept image, as when the canvas goes back to black curves.
  void Drop();
  // How often the image of the layers below was made; for tests.
  std::int64_t BelowMade() const { return m_belowMade; }

 private:
  // What the image of the layers below was made from.
  struct BelowKey {
    QSize size;
    double scale = 0.0;
    std::int64_t placeX = 0;
    std::int64_t placeY = 0;
    std::uint64_t revision = 0;
    bool antialias = false;
    std::vector<const CBezierPath*> drawings;
    std::vector<std::int32_t> opacities;
    std::vector<QRgb> tints;
    friend bool operator==(const BelowKey&, const BelowKey&) = default;
  };
  static BelowKey KeyOf(QSize size, const CViewTransform& view, const CanvasBackdrop& backdrop);
  void MakeBelow(const BelowKey& key, const CViewTransform& view, const CanvasBackdrop& backdrop);

  QImage m_below;
  BelowKey m_belowKey;
  std::int64_t m_belowMade = 0;
};
