/*
 * Keeps the layer list, frame rate and stage of a document and carries out edits on them. Frame
 * queries and edits check the row here and leave the frame to the layer, so an invalid row gives
 * null, Empty, nullopt or false instead of reaching GetLayer, which does not check. Edits of the
 * list itself hold the limits: DeleteLayer and ReplaceLayers keep at least one layer, and those
 * that add layers stop at kMaxLayers.
 */
#include "model/CAnimation.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "model/LayerNames.h"

namespace {

std::string LayerName(std::string_view prefix, std::int64_t number) {
  return std::string(prefix) + std::to_string(number);
}

// The N of a name "<prefix>N" (digits only, no sign), or 0.
std::int64_t LayerNumber(std::string_view prefix, std::string_view name) {
  // A longer run of digits counts as no number at all, which keeps the sum below far from
  // overflow.
  constexpr std::size_t kMaxDigits = 9;
  if (name.substr(0, prefix.size()) != prefix) return 0;
  name.remove_prefix(prefix.size());
  if (name.empty() || name.size() > kMaxDigits) return 0;
  std::int64_t number = 0;
  for (const char c : name) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + (c - '0');
  }
  return number;
}

}  // namespace

CAnimation CAnimation::NewDocument(std::string_view layerPrefix) {
  CAnimation animation;
  animation.m_layerPrefix = layerPrefix;
  // Counts down because rows are pushed from the top, which leaves number 1 in the bottom row, the
  // one FromDrawing fills.
  for (std::int32_t number = layer_names::kStartingLayerCount; number >= 1; --number) {
    animation.m_layers.push_back(CLayer::WithEmptyKeyFrame(LayerName(layerPrefix, number)));
  }
  return animation;
}

CAnimation CAnimation::FromDrawing(CLayer::Drawing drawing) {
  CAnimation animation = NewDocument();
  animation.m_layers.back().SetKeyFrame(0, std::move(drawing));
  return animation;
}

bool CAnimation::SetFrameRate(std::int32_t rate) {
  const std::optional<FrameRate> whole = FrameRate::Whole(rate);
  if (!whole) return false;
  m_rate = *whole;
  return true;
}

bool CAnimation::SetStage(Stage stage) {
  if (!stage.IsValid()) return false;
  m_stage = stage;
  return true;
}

const CLayer::Drawing* CAnimation::DrawingAt(std::int32_t layer, std::int32_t frame) const {
  return IsValidLayer(layer) ? GetLayer(layer).DrawingAt(frame) : nullptr;
}

CLayer::Drawing* CAnimation::EditableDrawingAt(std::int32_t layer, std::int32_t frame) {
  return IsValidLayer(layer) ? GetLayer(layer).EditableDrawingAt(frame) : nullptr;
}

FrameKind CAnimation::KindAt(std::int32_t layer, std::int32_t frame) const {
  return IsValidLayer(layer) ? GetLayer(layer).KindAt(frame) : FrameKind::Empty;
}

std::int32_t CAnimation::GetLastFrame() const {
  // Starting from 0 covers an animation without layers, and also a layer without frames, whose
  // count less one would be -1.
  std::int32_t last = 0;
  for (const CLayer& layer : m_layers) last = std::max(last, layer.GetFrameCount() - 1);
  return last;
}

std::int32_t CAnimation::GetFrameCount() const {
  std::int32_t count = 0;
  for (const CLayer& layer : m_layers) count = std::max(count, layer.GetFrameCount());
  return count;
}

bool CAnimation::SetFrameCount(std::int32_t count) {
  if (count < 1 || count > CLayer::kMaxFrames) return false;
  bool changed = false;
  // ResizeTo stands on the left of the || so that it runs for every layer; the other way round,
  // the first change would stop the rest from being resized.
  for (CLayer& layer : m_layers) changed = layer.ResizeTo(count) || changed;
  return changed;
}

std::optional<std::int32_t> CAnimation::PreviousKeyFrame(std::int32_t layer, std::int32_t frame) const {
  return IsValidLayer(layer) ? GetLayer(layer).PreviousKeyFrame(frame) : std::nullopt;
}

std::optional<std::int32_t> CAnimation::NextKeyFrame(std::int32_t layer, std::int32_t frame) const {
  return IsValidLayer(layer) ? GetLayer(layer).NextKeyFrame(frame) : std::nullopt;
}

bool CAnimation::InsertFrame(std::int32_t layer, std::int32_t frame) {
  return IsValidLayer(layer) && GetLayer(layer).InsertFrame(frame);
}

bool CAnimation::SetTween(std::int32_t layer, std::int32_t frame, Easing easing) {
  if (!IsValidLayer(layer)) return false;
  // A tween belongs to the keyframe it starts from, so a frame in the middle of a span is first
  // traced back to that keyframe.
  const std::optional<std::int32_t> key = GetLayer(layer).KeyFrameShownAt(frame);
  return key && GetLayer(layer).SetTween(*key, easing);
}

bool CAnimation::RemoveTween(std::int32_t layer, std::int32_t frame) {
  if (!IsValidLayer(layer)) return false;
  const std::optional<std::int32_t> key = GetLayer(layer).TweenKeyAt(frame);
  return key && GetLayer(layer).RemoveTween(*key);
}

bool CAnimation::InsertKeyFrame(std::int32_t layer, std::int32_t frame) {
  return IsValidLayer(layer) && GetLayer(layer).InsertKeyFrame(frame);
}

bool CAnimation::InsertEmptyKeyFrame(std::int32_t layer, std::int32_t frame) {
  return IsValidLayer(layer) && GetLayer(layer).InsertEmptyKeyFrame(frame);
}

bool CAnimation::RemoveFrame(std::int32_t layer, std::int32_t frame) {
  return IsValidLayer(layer) && GetLayer(layer).RemoveFrame(frame);
}

bool CAnimation::ClearKeyFrame(std::int32_t layer, std::int32_t frame) {
  return IsValidLayer(layer) && GetLayer(layer).ClearKeyFrame(frame);
}

bool CAnimation::MoveKeyFrame(std::int32_t layer, std::int32_t from, std::int32_t to) {
  return IsValidLayer(layer) && GetLayer(layer).MoveKeyFrame(from, to);
}

std::optional<std::int32_t> CAnimation::AddLayerAbove(std::int32_t layer) {
  if (!IsValidLayer(layer) || GetLayerCount() >= kMaxLayers) return std::nullopt;
  // Inserting at the layer's own index pushes that layer down one, so the index passed in is now
  // the new layer's row.
  m_layers.insert(m_layers.begin() + layer, CLayer::WithEmptyKeyFrame(NextLayerName()));
  return layer;
}

bool CAnimation::DeleteLayer(std::int32_t layer) {
  if (!IsValidLayer(layer) || GetLayerCount() <= 1) return false;
  m_layers.erase(m_layers.begin() + layer);
  return true;
}

bool CAnimation::RenameLayer(std::int32_t layer, std::string name) {
  return IsValidLayer(layer) && GetLayer(layer).SetName(std::move(name));
}

bool CAnimation::MoveLayerUp(std::int32_t layer) {
  if (!IsValidLayer(layer) || layer == 0) return false;
  std::swap(m_layers[static_cast<std::size_t>(layer)], m_layers[static_cast<std::size_t>(layer - 1)]);
  return true;
}

// Moving a row down is the row below moving up. The bottom row fails the test on layer + 1, and
// -1, which would pass it, is stopped by MoveLayerUp refusing row 0.
bool CAnimation::MoveLayerDown(std::int32_t layer) { return IsValidLayer(layer + 1) && MoveLayerUp(layer + 1); }

std::string CAnimation::NextLayerName() const {
  std::int64_t highest = 0;
  // Looks only at the layers present now: numbers 2 and 7 give 8. A name that does not fit the
  // prefix counts as 0, so the lowest number given is 1.
  for (const CLayer& layer : m_layers) highest = std::max(highest, LayerNumber(m_layerPrefix, layer.GetName()));
  return LayerName(m_layerPrefix, highest + 1);
}

bool CAnimation::AppendLayer(CLayer layer) {
  if (GetLayerCount() >= kMaxLayers) return false;
  m_layers.push_back(std::move(layer));
  return true;
}

bool CAnimation::ReplaceLayers(std::int32_t first, std::int32_t count, const std::vector<CLayer>& layers) {
  // Written as a subtraction because first + count could overflow for large arguments.
  if (first < 0 || count < 0 || first > GetLayerCount() - count) return false;
  // The size after the change is worked out before any row is touched: 10 rows less 3 plus 2 make
  // 9.
  const std::int64_t total = std::int64_t{GetLayerCount()} - count + static_cast<std::int64_t>(layers.size());
  if (total < 1 || total > kMaxLayers) return false;
  const auto begin = m_layers.begin() + first;
  m_layers.erase(begin, begin + count);
  // The position is taken afresh, since the erase invalidated the old iterator. The rows are
  // copied in, so an edit step can hand over the same ones again later.
  m_layers.insert(m_layers.begin() + first, layers.begin(), layers.end());
  return true;
}
