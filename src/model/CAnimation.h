#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/FrameKind.h"
#include "model/CLayer.h"
#include "model/FrameRate.h"
#include "model/LayerNames.h"
#include "model/Stage.h"

// The document's animation: its layers in row order (index 0 is the top row),
// its frame rate and its stage. A plain value type; the queries take a layer index and
// a frame and answer "nothing" for a layer or frame that does not exist.
//
// The timeline's edits act on one layer at one frame, or on the layer list;
// each answers whether it changed anything and leaves the animation as it
// was when it cannot act.
class CAnimation {
 public:
  static constexpr std::int32_t kDefaultFrameRate = FrameRate::kDefaultFps;
  static constexpr std::int32_t kMinFrameRate = FrameRate::kMinFps;
  static constexpr std::int32_t kMaxFrameRate = FrameRate::kMaxFps;
  // The most layers an animation may hold; the file format keeps the same limit.
  static constexpr std::int32_t kMaxLayers = 1'000;

  // No layers at the default rate; a document starts from NewDocument().
  CAnimation() = default;
  // The five starting layers, "レイヤー5" in the top row to "レイヤー1" at the
  // bottom (with another prefix in the user's language), each an empty
  // keyframe at frame 0; 24 frames per second.
  static CAnimation NewDocument(std::string_view layerPrefix = layer_names::kPrefix);
  // A new document whose bottom layer's frame-0 keyframe holds drawing: how
  // a drawing of one layer enters an animation.
  static CAnimation FromDrawing(CLayer::Drawing drawing);

  std::int32_t GetLayerCount() const { return static_cast<std::int32_t>(m_layers.size()); }
  const std::vector<CLayer>& GetLayers() const { return m_layers; }
  // Only for 0 <= layer < GetLayerCount().
  const CLayer& GetLayer(std::int32_t layer) const { return m_layers[static_cast<std::size_t>(layer)]; }
  CLayer& GetLayer(std::int32_t layer) { return m_layers[static_cast<std::size_t>(layer)]; }
  bool IsValidLayer(std::int32_t layer) const { return layer >= 0 && layer < GetLayerCount(); }

  const FrameRate& GetRate() const { return m_rate; }
  void SetRate(FrameRate rate) { m_rate = rate; }
  // The rate in whole frames per second, rounded; setting refuses a rate
  // outside kMinFrameRate to kMaxFrameRate.
  std::int32_t GetFrameRate() const { return m_rate.Rounded(); }
  bool SetFrameRate(std::int32_t rate);

  const Stage& GetStage() const { return m_stage; }
  // Refuses a stage that is not Stage::IsValid().
  bool SetStage(Stage stage);

  // Queries.
  const CLayer::Drawing* DrawingAt(std::int32_t layer, std::int32_t frame) const;
  CLayer::Drawing* EditableDrawingAt(std::int32_t layer, std::int32_t frame);
  FrameKind KindAt(std::int32_t layer, std::int32_t frame) const;
  // The highest frame number any layer holds, and 0 at least.
  std::int32_t GetLastFrame() const;
  // The animation's length: the longest layer's frames.
  std::int32_t GetFrameCount() const;
  // Makes every layer count frames long (CLayer::ResizeTo); false when no
  // layer changed or the count is outside 1 to CLayer::kMaxFrames.
  bool SetFrameCount(std::int32_t count);
  std::optional<std::int32_t> PreviousKeyFrame(std::int32_t layer, std::int32_t frame) const;
  std::optional<std::int32_t> NextKeyFrame(std::int32_t layer, std::int32_t frame) const;

  // Frame edits (CLayer says what each does).
  bool InsertFrame(std::int32_t layer, std::int32_t frame);
  bool InsertKeyFrame(std::int32_t layer, std::int32_t frame);
  bool InsertEmptyKeyFrame(std::int32_t layer, std::int32_t frame);
  bool RemoveFrame(std::int32_t layer, std::int32_t frame);
  bool ClearKeyFrame(std::int32_t layer, std::int32_t frame);
  bool MoveKeyFrame(std::int32_t layer, std::int32_t from, std::int32_t to);
  // The tween through frame: made or changed from the keyframe frame shows,
  // or removed (CLayer::SetTween, CLayer::RemoveTween).
  bool SetTween(std::int32_t layer, std::int32_t frame, Easing easing);
  bool RemoveTween(std::int32_t layer, std::int32_t frame);

  // Layer edits. AddLayerAbove puts a new layer (one empty keyframe at frame
  // 0, named NextLayerName()) in the row above layer, which moves down one
  // row, and answers the new layer's row.
  std::optional<std::int32_t> AddLayerAbove(std::int32_t layer);
  // Never removes the last layer.
  bool DeleteLayer(std::int32_t layer);
  bool RenameLayer(std::int32_t layer, std::string name);
  // Swap with the row above or below.
  bool MoveLayerUp(std::int32_t layer);
  bool MoveLayerDown(std::int32_t layer);
  // "レイヤーN" (the prefix, then N) with N one above the highest number that
  // a layer named this way carries, so a new name is never taken and never
  // reused after a delete.
  std::string NextLayerName() const;
  // The prefix of the names NextLayerName gives; not part of the file.
  void SetLayerNamePrefix(std::string prefix) { m_layerPrefix = std::move(prefix); }

  // For a reader that has checked its input: appends a layer below the last.
  bool AppendLayer(CLayer layer);
  // For the edit history: rows [first, first + count) become layers. Refuses
  // a range outside the list and a result of no layers or beyond the limit.
  bool ReplaceLayers(std::int32_t first, std::int32_t count, const std::vector<CLayer>& layers);

 private:
  std::vector<CLayer> m_layers;
  FrameRate m_rate;
  Stage m_stage;
  std::string m_layerPrefix{layer_names::kPrefix};
};
