#pragma once

#include <cstdint>

#include "model/CLayer.h"

// How a layer shows, as one value for the steps that change it.
struct LayerAppearance {
  bool visible = true;
  std::int32_t opacity = CLayer::kOpaque;

  static LayerAppearance Of(const CLayer& layer) { return {layer.IsVisible(), layer.GetOpacity()}; }
  void ApplyTo(CLayer& layer) const {
    layer.SetVisible(visible);
    layer.SetOpacity(opacity);
  }
  friend bool operator==(const LayerAppearance&, const LayerAppearance&) = default;
};
