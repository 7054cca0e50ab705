#include "canvas/picture/CFrameComposer.h"

#include <algorithm>

#include "canvas/CanvasStyle.h"
#include "canvas/picture/DrawingBounds.h"
#include "model/CNimloStudioDoc.h"

namespace {

// While playing, masks are made this many drawings ahead, about two seconds
// of the usual animation; further ahead they would push out those due sooner.
constexpr std::size_t kPrefetchDrawingsPlaying = 48;
// Masks asked of the prefetcher at once.
constexpr std::size_t kPrefetchMasksWaiting = 4;

}  // namespace

CFrameComposer::Frame CFrameComposer::Compose(const CNimloStudioDoc* doc) const {
  Frame frame;
  if (doc == nullptr) return frame;
  frame.edited = doc->m_paths;
  frame.currentPath = doc->m_currentPath;
  frame.others = doc->OtherDrawingsShown();
  if (m_onionSkin) {
    // The previous keyframe over the next one where the two meet.
    const CNimloStudioDoc::Neighbours neighbours = doc->NeighbourDrawings();
    if (neighbours.next != nullptr) frame.tinted.push_back({neighbours.next, canvas_style::kOnionNext});
    if (neighbours.previous != nullptr) frame.tinted.push_back({neighbours.previous, canvas_style::kOnionPrevious});
  }
  // The document's revision covers what the layers show; switching the
  // onion skin changes the backdrop too, so it takes the lowest bit.
  frame.revision = doc->OthersRevision() * 2 + (m_onionSkin ? 1 : 0);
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
