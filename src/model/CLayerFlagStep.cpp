#include "model/CLayerFlagStep.h"

#include "model/CNimloStudioDoc.h"

void CLayerFlagStep::Undo(CNimloStudioDoc& doc) { doc.ApplyLayerFlag(m_layer, !m_flag); }
void CLayerFlagStep::Redo(CNimloStudioDoc& doc) { doc.ApplyLayerFlag(m_layer, m_flag); }
