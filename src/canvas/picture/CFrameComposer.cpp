#include "canvas/picture/CFrameComposer.h"

#include <algorithm>

#include "canvas/picture/DrawingBounds.h"
#include "model/CNimloStudioDoc.h"

namespace {

// While playing, masks are made this many drawings ahead, about two seconds
// of the usual animation; further ahead they would push out those due sooner.
constexpr std::size_t kPrefetchDrawingsPlaying = 48;
// Masks asked of the prefetcher at once.
constexpr std::size_t kPrefetchMasksWaiting = 4;
// Bits of a backdrop's revision that tell the onion skin's looks apart; a
// look comes back only after this many changes, far more than come between
// two paints.
constexpr int kOnionLookBits = 16;
constexpr std::uint64_t kOnionLookMask = (std::uint64_t{1} << kOnionLookBits) - 1;

}  // namespace

CFrameComposer::Frame CFrameComposer::Compose(const CNimloStudioDoc* doc) const {
  Frame frame;
  if (doc == nullptr) return frame;
  frame.edited = doc->m_paths;
  frame.currentPath = doc->m_currentPath;
  frame.others = doc->OtherDrawingsShown();
  if (m_onionSkin) AddTints(frame, *doc);
  // The document's revision covers what the layers show; the onion skin's
  // look changes the backdrop too, so it takes the lowest bits.
  frame.revision = (doc->OthersRevision() << kOnionLookBits) | (m_onionLooks & kOnionLookMask);
  const frame_queries::Around around = doc->LayersAround();
  frame.editedVisible = around.editedVisible;
  frame.editedOpacity = around.editedOpacity;
  frame.antialias = m_antialias;
  frame.plain = around.editedVisible && around.editedOpacity == CLayer::kOpaque;
  const auto take = [&frame](const std::vector<frame_queries::ShownDrawing>& from,
                             std::vector<styled_painting::PictureLayer>& to) {
    for (const frame_queries::ShownDrawing& shown : from) {
      to.push_back({*shown.drawing, shown.opacity});
      frame.plain = frame.plain && shown.opacity == CLayer::kOpaque && styled_painting::IsPlain(*shown.drawing);
    }
  };
  take(around.below, frame.below);
  take(around.above, frame.above);
  for (const TintedDrawing& tinted : frame.tinted) {
    frame.plain = frame.plain && styled_painting::IsPlain(*tinted.drawing);
  }
  return frame;
}

void CFrameComposer::SetOnionSkin(bool shown) {
  if (shown == m_onionSkin) return;
  m_onionSkin = shown;
  ++m_onionLooks;
}

void CFrameComposer::SetOnionSkinSettings(const OnionSkinSettings& settings) {
  const OnionSkinSettings normal = settings.Normalized();
  if (normal == m_onionSettings) return;
  m_onionSettings = normal;
  ++m_onionLooks;
}

// Farthest first on each side, the next keyframes under the previous ones,
// so that nearer keyframes lie over farther ones and the nearest previous
// one on top.
void CFrameComposer::AddTints(Frame& frame, const CNimloStudioDoc& doc) const {
  using Side = OnionSkinSettings::Side;
  const frame_queries::KeyFramesAround around = doc.KeyFramesNear(m_onionSettings.before, m_onionSettings.after);
  const auto add = [&](const std::vector<const CLayer::Drawing*>& drawings, Side side) {
    for (std::size_t i = drawings.size(); i > 0; --i) {
      if (drawings[i - 1] == nullptr) continue;
      frame.tinted.push_back({drawings[i - 1], m_onionSettings.TintAt(side, static_cast<std::int32_t>(i))});
    }
  };
  add(around.after, Side::After);
  add(around.before, Side::Before);
}

std::optional<CRect> CFrameComposer::ShownBounds(const CNimloStudioDoc* doc) {
  if (doc == nullptr) return std::nullopt;
  if (doc->OthersRevision() != m_othersBoundsRevision) {
    m_othersBoundsRevision = doc->OthersRevision();
    m_othersBounds.reset();
    for (const std::vector<CBezierPath>* drawing : doc->OtherDrawingsShown()) {
      m_othersBounds = drawing_bounds::United(m_othersBounds, drawing_bounds::Of(*drawing));
    }
  }
  return drawing_bounds::United(m_othersBounds, drawing_bounds::Of(doc->m_paths));
}

std::vector<CMaskPrefetcher::Wanted> CFrameComposer::MasksAhead(const CNimloStudioDoc& doc,
                                                                const CDrawingMaskCache& masks, QSize size,
                                                                const CViewTransform& view) const {
  std::vector<CMaskPrefetcher::Wanted> wanted;
  if (m_onionSkin || size.isEmpty()) return wanted;
  // The other half stays for the frames shown and those seen lately.
  const std::size_t room = masks.LimitBytes() / 2 / CDrawingMaskCache::BytesFor(size);
  const std::size_t most = doc.IsPlaying() ? std::min(room, kPrefetchDrawingsPlaying) : room;
  for (const std::vector<CBezierPath>* drawing : doc.DrawingsAhead(most)) {
    const CDrawingMaskCache::Key key = CDrawingMaskCache::KeyOf(*drawing, size, view);
    if (masks.Holds(key, *drawing)) continue;
    wanted.push_back({key, drawing});
    // A few at a time: the rest are chosen afresh as these come in.
    if (wanted.size() >= kPrefetchMasksWaiting) break;
  }
  return wanted;
}
