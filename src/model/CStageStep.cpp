#include "model/CStageStep.h"

#include "model/CEditTarget.h"

void CStageStep::Undo(CEditTarget& doc) { doc.ApplyStage(m_before); }
void CStageStep::Redo(CEditTarget& doc) { doc.ApplyStage(m_after); }

bool CStageStep::Absorb(CEditStep& later) {
  const auto* next = dynamic_cast<const CStageStep*>(&later);
  if (next == nullptr) return false;
  m_after = next->m_after;
  return true;
}
