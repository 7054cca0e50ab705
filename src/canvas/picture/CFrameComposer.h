#pragma once

#include <QSize>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "canvas/navigation/CViewTransform.h"
#include "canvas/picture/CDrawingMaskCache.h"
#include "canvas/picture/CMaskPrefetcher.h"
#include "canvas/picture/CanvasBackdrop.h"
#include "canvas/picture/OnionSkinSettings.h"
#include "framework/CRect.h"
#include "model/CBezierPath.h"

class CNimloStudioDoc;

// Which drawings make up the frame the canvas shows, and in what order: the
// edited drawing on top, the other layers' drawings at the edited frame
// under it, and at the bottom, while the onion skin shows, the edited
// layer's neighbouring keyframes in their tints (as many each way as its
// settings say, farthest lowest).
//
// The onion skin is a setting of the canvas alone, off at first; the
// drawing, its file and exports know nothing of it.
class CFrameComposer {
 public:
  // One frame as CCanvasPicture paints it. The backdrop points into the
  // frame, which must outlast it, and both hold only until the document
  // next changes.
  struct Frame {
    std::span<const CBezierPath> edited;
    std::int32_t currentPath = -1;
    std::vector<const std::vector<CBezierPath>*> others;
    std::vector<TintedDrawing> tinted;
    std::uint64_t revision = 0;
    std::vector<styled_painting::PictureLayer> below;
    std::vector<styled_painting::PictureLayer> above;
    bool editedVisible = true;
    std::int32_t editedOpacity = 100;
    bool plain = true;
    bool antialias = false;

    CanvasBackdrop Backdrop() const {
      return CanvasBackdrop{others, revision, tinted, below, above, editedVisible, editedOpacity, plain, antialias};
    }
  };

  // The frame the document shows at its edited cell; a white one without a
  // document.
  Frame Compose(const CNimloStudioDoc* doc) const;

  void SetOnionSkin(bool shown);
  bool IsOnionSkinShown() const { return m_onionSkin; }
  // Taken normalized.
  void SetOnionSkinSettings(const OnionSkinSettings& settings);
  const OnionSkinSettings& GetOnionSkinSettings() const { return m_onionSettings; }
  // Styled curves smoothed; off at first.
  void SetAntialias(bool smooth) { m_antialias = smooth; }
  bool IsAntialiased() const { return m_antialias; }

  // Where the edited drawing and the other layers' lie together, for the
  // scroll bars and fitting; the onion skin does not count. The other
  // layers' part is kept while the document's revision of them stays.
  std::optional<CRect> ShownBounds(const CNimloStudioDoc* doc);

  // The masks worth making ahead of the frames likely shown next, soonest
  // first, that `masks` does not hold yet: a few at a time, from as many
  // drawings as half the cache holds (fewer while playing). None while the
  // onion skin shows, as its frames are not put together from masks.
  std::vector<CMaskPrefetcher::Wanted> MasksAhead(const CNimloStudioDoc& doc, const CDrawingMaskCache& masks,
                                                  QSize size, const CViewTransform& view) const;

 private:
  void AddTints(Frame& frame, const CNimloStudioDoc& doc) const;

  bool m_onionSkin = false;
  OnionSkinSettings m_onionSettings;
  // Counts every change of the onion skin, shown or not and its settings,
  // so that the backdrop's revision changes with its look.
  std::uint64_t m_onionLooks = 0;
  bool m_antialias = false;
  std::optional<CRect> m_othersBounds;
  std::uint64_t m_othersBoundsRevision = ~std::uint64_t{0};
};
