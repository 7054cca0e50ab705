#pragma once

#include <cstdint>

#include "model/CEditStep.h"

// A step that changed the animation's frame rate.
class CFrameRateStep : public CEditStep {
 public:
  CFrameRateStep(std::int32_t before, std::int32_t after) : m_before(before), m_after(after) {}

  void Undo(CEditTarget& doc) override;
  void Redo(CEditTarget& doc) override;
  std::size_t ByteSize() const override { return sizeof(*this); }
  bool Absorb(CEditStep& later) override;

 private:
  std::int32_t m_before;
  std::int32_t m_after;
};
