/*
 * Applies a stored appearance to one layer in either direction; absorbing takes a later step's
 * m_after but refuses a step of another layer.
 */
#include "model/CLayerAppearanceStep.h"

#include "model/CEditTarget.h"

void CLayerAppearanceStep::Undo(CEditTarget& doc) { doc.ApplyLayerAppearance(m_layer, m_before); }
void CLayerAppearanceStep::Redo(CEditTarget& doc) { doc.ApplyLayerAppearance(m_layer, m_after); }

bool CLayerAppearanceStep::Absorb(CEditStep& later) {
  const auto* next = dynamic_cast<const CLayerAppearanceStep*>(&later);
  if (next == nullptr || next->m_layer != m_layer) return false;
  m_after = next->m_after;
  return true;
}
