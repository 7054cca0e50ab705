#include "model/CEditHistory.h"

void CEditHistory::Push(std::unique_ptr<CEditStep> step, std::uint64_t mergeKey) {
  if (!step) return;
  // The saved position right after the last step stays there only while
  // that step stays as it was.
  const bool savedAtTop = m_savedKnown && m_saved == m_done;
  if (mergeKey != 0 && mergeKey == m_mergeKey && m_done == m_steps.size() && m_done > 0 && !savedAtTop &&
      m_steps.back()->Absorb(*step)) {
    return;
  }
  m_mergeKey = mergeKey;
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
  m_mergeKey = 0;
  --m_done;
  m_steps[m_done]->Undo(doc);
}

void CEditHistory::Redo(CEditTarget& doc) {
  if (!CanRedo()) return;
  m_mergeKey = 0;
  m_steps[m_done]->Redo(doc);
  ++m_done;
}

void CEditHistory::Clear() {
  m_steps.clear();
  m_done = 0;
  m_saved = 0;
  m_savedKnown = true;
  m_mergeKey = 0;
}

void CEditHistory::MarkSaved() {
  m_mergeKey = 0;
  m_saved = m_done;
  m_savedKnown = true;
}

std::size_t CEditHistory::ByteSize() const {
  std::size_t bytes = 0;
  for (const auto& step : m_steps) bytes += step->ByteSize();
  return bytes;
}
