#include "model/CStageStep.h"

#include "model/CEditTarget.h"

namespace {

// Which of the stage's fields a step changed, one bit each.
unsigned Changed(const Stage& before, const Stage& after) {
  return (before.width != after.width ? 1u : 0u) | (before.height != after.height ? 2u : 0u) |
         (before.background != after.background ? 4u : 0u);
}

}  // namespace

void CStageStep::Undo(CEditTarget& doc) { doc.ApplyStage(m_before); }
void CStageStep::Redo(CEditTarget& doc) { doc.ApplyStage(m_after); }

bool CStageStep::Absorb(CEditStep& later) {
  const auto* next = dynamic_cast<const CStageStep*>(&later);
  // The width's and the height's boxes count their merge keys apart, so
  // only a change of the same field may join this one.
  if (next == nullptr || Changed(next->m_before, next->m_after) != Changed(m_before, m_after)) return false;
  m_after = next->m_after;
  return true;
}
