/*
 * Answers read-only questions about which drawings an animation shows at and around one cell.
 * Functions taking an Edited let its paths stand in for what the animation holds in that row;
 * those taking only an EditCell skip the row or read it as the animation has it. Layers are walked
 * from the highest index down to 0, the top row, so lists come out bottom first. Some results are
 * the very pointers DrawingAt gave, while LayersShown and PictureShown build new path lists
 * through Unselected().
 */
#include "model/FrameQueries.h"

#include <unordered_set>

#include "model/FramesAhead.h"

namespace frame_queries {

FrameKind KindAt(const CAnimation& animation, const Edited& edited, std::int32_t layer, std::int32_t frame) {
  const FrameKind kind = animation.KindAt(layer, frame);
  // Only the keyframe's own cell is overridden; other frames of the edited row keep the
  // animation's answer. The test of edited.key must come before it is dereferenced.
  if (layer != edited.cell.layer || !edited.key || frame != *edited.key) return kind;
  return edited.paths.empty() ? FrameKind::HollowKey : FrameKind::SolidKey;
}

std::vector<const CLayer::Drawing*> OtherDrawingsShown(const CAnimation& animation, EditCell cell) {
  std::vector<const CLayer::Drawing*> drawings;
  for (std::int32_t layer = animation.GetLayerCount() - 1; layer >= 0; --layer) {
    if (layer == cell.layer || !animation.GetLayer(layer).IsVisible()) continue;
    const CLayer::Drawing* drawing = animation.DrawingAt(layer, cell.frame);
    if (drawing != nullptr && !drawing->empty()) drawings.push_back(drawing);
  }
  return drawings;
}

Around LayersAround(const CAnimation& animation, EditCell cell) {
  Around around;
  // A cell outside the rows keeps the defaults, visible and opaque, instead of indexing a layer
  // that does not exist.
  if (cell.layer >= 0 && cell.layer < animation.GetLayerCount()) {
    around.editedVisible = animation.GetLayer(cell.layer).IsVisible();
    around.editedOpacity = animation.GetLayer(cell.layer).GetOpacity();
  }
  for (std::int32_t layer = animation.GetLayerCount() - 1; layer >= 0; --layer) {
    const CLayer& row = animation.GetLayer(layer);
    if (layer == cell.layer || !row.IsVisible()) continue;
    const CLayer::Drawing* drawing = animation.DrawingAt(layer, cell.frame);
    if (drawing == nullptr || drawing->empty()) continue;
    (layer > cell.layer ? around.below : around.above).push_back({drawing, row.GetOpacity()});
  }
  return around;
}

std::vector<ShownLayer> LayersShown(const CAnimation& animation, const Edited& edited) {
  std::vector<ShownLayer> layers;
  for (std::int32_t layer = animation.GetLayerCount() - 1; layer >= 0; --layer) {
    const CLayer& row = animation.GetLayer(layer);
    if (!row.IsVisible()) continue;
    const CLayer::Drawing* drawing =
        layer == edited.cell.layer ? &edited.paths : animation.DrawingAt(layer, edited.cell.frame);
    // Only null is skipped: an empty drawing still yields a ShownLayer, with no paths.
    if (drawing == nullptr) continue;
    ShownLayer& shown = layers.emplace_back(ShownLayer{{}, row.GetOpacity()});
    shown.paths.reserve(drawing->size());
    for (const CBezierPath& path : *drawing) shown.paths.push_back(path.Unselected());
  }
  return layers;
}

Neighbours NeighbourDrawings(const CAnimation& animation, EditCell cell) {
  const auto drawingAt = [&](std::optional<std::int32_t> key) -> const CLayer::Drawing* {
    if (!key) return nullptr;
    // The edited keyframe's own slot is empty while the document edits it.
    const CLayer::Drawing* drawing = animation.DrawingAt(cell.layer, *key);
    return drawing != nullptr && !drawing->empty() ? drawing : nullptr;
  };
  return {drawingAt(animation.PreviousKeyFrame(cell.layer, cell.frame)),
          drawingAt(animation.NextKeyFrame(cell.layer, cell.frame))};
}

KeyFramesAround KeyFramesNear(const CAnimation& animation, EditCell cell, std::int32_t before, std::int32_t after) {
  const auto drawingAt = [&](std::int32_t key) -> const CLayer::Drawing* {
    const CLayer::Drawing* drawing = animation.DrawingAt(cell.layer, key);
    return drawing != nullptr && !drawing->empty() ? drawing : nullptr;
  };
  KeyFramesAround around;
  std::optional<std::int32_t> key = animation.PreviousKeyFrame(cell.layer, cell.frame);
  // Each lookup starts from the keyframe just found, so entry i is the one i + 1 steps away; the
  // walk ends early when none is left.
  for (std::int32_t i = 0; i < before && key; ++i, key = animation.PreviousKeyFrame(cell.layer, *key)) {
    around.before.push_back(drawingAt(*key));
  }
  key = animation.NextKeyFrame(cell.layer, cell.frame);
  for (std::int32_t i = 0; i < after && key; ++i, key = animation.NextKeyFrame(cell.layer, *key)) {
    around.after.push_back(drawingAt(*key));
  }
  return around;
}

std::vector<const CLayer::Drawing*> DrawingsAhead(const CAnimation& animation, EditCell cell, bool playing,
                                                  std::size_t most) {
  // Cells looked at in all: the answer comes from the GUI thread, and a long
  // animation of many layers has millions of cells.
  constexpr std::size_t kMostCells = 200'000;
  std::vector<const CLayer::Drawing*> drawings;
  // Needed because the limit is tested only after a push, which would let one drawing through for
  // a limit of zero.
  if (most == 0) return drawings;
  std::unordered_set<const CLayer::Drawing*> seen;
  std::size_t cells = 0;
  for (const std::int32_t frame : frames_ahead::Order(cell.frame, animation.GetLastFrame(), playing)) {
    for (std::int32_t layer = animation.GetLayerCount() - 1; layer >= 0; --layer) {
      const CLayer::Drawing* drawing = animation.DrawingAt(layer, frame);
      // Cells that yield the same pointer count once; equal drawings stored separately are both
      // listed.
      if (drawing != nullptr && !drawing->empty() && seen.insert(drawing).second) drawings.push_back(drawing);
      if (drawings.size() >= most) return drawings;
    }
    cells += static_cast<std::size_t>(animation.GetLayerCount());
    // Tested between frames, so the last frame is always finished: three layers stop after 66,667
    // frames, at 200,001 cells.
    if (cells >= kMostCells) break;
  }
  return drawings;
}

std::vector<CBezierPath> PictureShown(const CAnimation& animation, const Edited& edited) {
  std::vector<CBezierPath> picture;
  // Visibility is not consulted here, unlike in LayersShown, so hidden layers contribute their
  // paths too.
  for (std::int32_t layer = animation.GetLayerCount() - 1; layer >= 0; --layer) {
    const CLayer::Drawing* drawing =
        layer == edited.cell.layer ? &edited.paths : animation.DrawingAt(layer, edited.cell.frame);
    if (drawing == nullptr) continue;
    for (const CBezierPath& path : *drawing) picture.push_back(path.Unselected());
  }
  return picture;
}

}  // namespace frame_queries
