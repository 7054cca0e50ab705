#include "model/CEditHistory.h"

void CEditHistory::Push(std::unique_ptr<CEditStep> step) {
  if (!step) return;
  // The saved state lay among the undone steps: nothing can reach it again.
  if (m_savedKnown && m_saved > m_done) m_savedKnown = false;
  m_steps.erase(m_steps.begin() + static_cast<std::ptrdiff_t>(m_done), m_steps.end());
  m_steps.push_back(std::move(step));
  m_done = m_steps.size();
  if (m_steps.size() > kMaxSteps) {
    m_steps.pop_front();
    --m_done;
    if (m_savedKnown) {
      if (m_saved == 0) {
        m_savedKnown = false;
      } else {
        --m_saved;
      }
    }
  }
}

void CEditHistory::Undo(CEditTarget& doc) {
  if (!CanUndo()) return;
  --m_done;
  m_steps[m_done]->Undo(doc);
}

void CEditHistory::Redo(CEditTarget& doc) {
  if (!CanRedo()) return;
  m_steps[m_done]->Redo(doc);
  ++m_done;
}

void CEditHistory::Clear() {
  m_steps.clear();
  m_done = 0;
  m_saved = 0;
  m_savedKnown = true;
}

void CEditHistory::MarkSaved() {
  m_saved = m_done;
  m_savedKnown = true;
}

std::size_t CEditHistory::ByteSize() const {
  std::size_t bytes = 0;
  for (const auto& step : m_steps) bytes += step->ByteSize();
  return bytes;
}
