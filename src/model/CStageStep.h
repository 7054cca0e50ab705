#pragma once

#include "model/CEditStep.h"
#include "model/Stage.h"

// A step that changed the stage's size or background. Later steps of the
// same merge key join it only when they change the same fields.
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
