/*
 * Forwards undo, redo and size requests to the steps it owns.
 */
#include "model/CCompoundEditStep.h"

#include <utility>

CCompoundEditStep::CCompoundEditStep(std::vector<std::unique_ptr<CEditStep>> steps) : m_steps(std::move(steps)) {}

void CCompoundEditStep::Undo(CEditTarget& doc) {
  for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it) (*it)->Undo(doc);
}

void CCompoundEditStep::Redo(CEditTarget& doc) {
  for (const auto& step : m_steps) step->Redo(doc);
}

std::size_t CCompoundEditStep::ByteSize() const {
  // Capacity counts the spare slots too; sizeof never evaluates front(), so an empty list is fine
  // here.
  std::size_t bytes = sizeof(*this) + m_steps.capacity() * sizeof(m_steps.front());
  for (const auto& step : m_steps) bytes += step->ByteSize();
  return bytes;
}
