/*
 * Redo applies the stored flag to the layer, and undo its opposite.
 */
#include "model/CLayerFlagStep.h"

#include "model/CEditTarget.h"

void CLayerFlagStep::Undo(CEditTarget& doc) { doc.ApplyLayerFlag(m_layer, !m_flag); }
void CLayerFlagStep::Redo(CEditTarget& doc) { doc.ApplyLayerFlag(m_layer, m_flag); }
