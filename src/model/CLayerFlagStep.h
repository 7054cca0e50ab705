/*
 * Stores just the new flag; undo derives the old one as its opposite, so a step must stand for a
 * real change.
 */
#pragma once

#include <cstdint>

#include "model/CEditStep.h"

// A step that set one layer's flag.
class CLayerFlagStep : public CEditStep {
 public:
  CLayerFlagStep(std::int32_t layer, bool flag) : m_layer(layer), m_flag(flag) {}

  void Undo(CEditTarget& doc) override;
  void Redo(CEditTarget& doc) override;
  std::size_t ByteSize() const override { return sizeof(*this); }

 private:
  std::int32_t m_layer;
  bool m_flag;
};
