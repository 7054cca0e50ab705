#pragma once

#include <cstdint>

#include "model/CEditStep.h"
#include "model/LayerAppearance.h"

// A step that changed how one layer shows: its visibility and opacity.
class CLayerAppearanceStep : public CEditStep {
 public:
  CLayerAppearanceStep(std::int32_t layer, LayerAppearance before, LayerAppearance after)
      : m_layer(layer), m_before(before), m_after(after) {}

  void Undo(CEditTarget& doc) override;
  void Redo(CEditTarget& doc) override;
  std::size_t ByteSize() const override { return sizeof(*this); }
  // Joins a later change of the same layer.
  bool Absorb(CEditStep& later) override;

 private:
  std::int32_t m_layer;
  LayerAppearance m_before;
  LayerAppearance m_after;
};
