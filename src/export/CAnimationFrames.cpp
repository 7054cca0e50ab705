/*
 * Serves export from one kept animation in two forms: the layers as they look at a single frame,
 * and each layer's run of keyframes with their lengths. Both walk the rows from the last to row 0,
 * so their layers come in the same order.
 */
#include "export/CAnimationFrames.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>

// The frame count reads the member, as the parameter has been moved from by then; m_animation must
// therefore stay declared before m_frameCount.
CAnimationFrames::CAnimationFrames(CAnimation animation, int shownFrame)
    : m_animation(std::move(animation)),
      m_frameCount(m_animation.GetLastFrame() + 1),
      m_shownFrame(std::max(shownFrame, 0)) {}

std::vector<CFrameLayer> CAnimationFrames::Layers(int frame) const {
  std::vector<CFrameLayer> layers;
  layers.reserve(static_cast<std::size_t>(m_animation.GetLayerCount()));
  for (std::int32_t row = m_animation.GetLayerCount() - 1; row >= 0; --row) {
    const CLayer& layer = m_animation.GetLayer(row);
    const CLayer::Drawing* drawing = layer.DrawingAt(frame);
    layers.push_back(CFrameLayer{layer.GetName(),
                                 drawing != nullptr ? std::span<const CBezierPath>(*drawing)
                                                    : std::span<const CBezierPath>(),
                                 layer.IsVisible(), layer.GetOpacity()});
  }
  return layers;
}

std::vector<CKeyFrameLayer> CAnimationFrames::KeyFrameLayers() const {
  std::vector<CKeyFrameLayer> layers;
  layers.reserve(static_cast<std::size_t>(m_animation.GetLayerCount()));
  for (std::int32_t row = m_animation.GetLayerCount() - 1; row >= 0; --row) {
    const CLayer& layer = m_animation.GetLayer(row);
    CKeyFrameLayer& keyed = layers.emplace_back(CKeyFrameLayer{layer.GetName(), {}});
    const std::map<std::int32_t, CLayer::Drawing>& keys = layer.GetKeyFrames();
    for (auto key = keys.begin(); key != keys.end(); ++key) {
      const auto next = std::next(key);
      const std::int32_t end = next != keys.end() ? next->first : layer.GetFrameCount();
      // The frame after the key tells whether a tween starts there. With keys at 0 and 10, a plain
      // key gives one entry of length 10, while a tween gives ten entries of length 1, frames 0 to
      // 9.
      if (!layer.TweenAt(key->first + 1)) {
        keyed.keyFrames.push_back(CKeyFrame{key->first, end - key->first, key->second});
        continue;
      }
      // A tween's frames differ one from the next: each is a drawing of its own.
      keyed.keyFrames.push_back(CKeyFrame{key->first, 1, key->second});
      for (std::int32_t frame = key->first + 1; frame < end; ++frame) {
        keyed.keyFrames.push_back(CKeyFrame{frame, 1, *layer.DrawingAt(frame)});
      }
    }
  }
  return layers;
}
