#pragma once

#include "model/CEditStep.h"
#include "model/Stage.h"

// A step that changed the stage's size or background.
class CStageStep : public CEditStep {
 public:
  CStageStep(Stage before, Stage after) : m_before(before), m_after(after) {}

  void Undo(CEditTarget& doc) override;
  void Redo(CEditTarget& doc) override;
  std::size_t ByteSize() const override { return sizeof(*this); }
  bool Absorb(CEditStep& later) override;

 private:
  Stage m_before;
  Stage m_after;
};
