/*
 * Holds the rates before and after one change, so undo and redo each set a whole value and need no
 * arithmetic.
 */
#pragma once

#include <cstdint>

#include "model/CEditStep.h"
#include "model/FrameRate.h"

// A step that changed the animation's frame rate.
class CFrameRateStep : public CEditStep {
 public:
  CFrameRateStep(FrameRate before, FrameRate after) : m_before(before), m_after(after) {}

  void Undo(CEditTarget& doc) override;
  void Redo(CEditTarget& doc) override;
  std::size_t ByteSize() const override { return sizeof(*this); }
  bool Absorb(CEditStep& later) override;

 private:
  FrameRate m_before;
  FrameRate m_after;
};
