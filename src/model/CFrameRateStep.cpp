/*
 * Replays a frame-rate change from two stored rates; absorbing a later change keeps this step's
 * m_before and takes over its m_after.
 */
#include "model/CFrameRateStep.h"

#include "model/CEditTarget.h"

void CFrameRateStep::Undo(CEditTarget& doc) { doc.ApplyFrameRate(m_before); }
void CFrameRateStep::Redo(CEditTarget& doc) { doc.ApplyFrameRate(m_after); }

bool CFrameRateStep::Absorb(CEditStep& later) {
  const auto* next = dynamic_cast<const CFrameRateStep*>(&later);
  if (next == nullptr) return false;
  m_after = next->m_after;
  return true;
}
