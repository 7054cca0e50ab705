#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "model/CEditStep.h"

// The linear history of edits: the steps done, the steps undone that may be
// redone, and which position matches the file last saved or opened.
class CEditHistory {
 public:
  static constexpr std::size_t kMaxSteps = 1000;

  // Takes a step already applied to the document. Drops the steps that were
  // undone and, beyond the limit, the oldest step.
  //
  // Steps pushed one after another with the same non-zero merge key (the
  // changes of one spin-box drag) become one step, as far as the last step
  // can absorb the new one: never across an undo, a redo or a save.
  void Push(std::unique_ptr<CEditStep> step, std::uint64_t mergeKey = 0);

  bool CanUndo() const { return m_done > 0; }
  bool CanRedo() const { return m_done < m_steps.size(); }
  // Each does nothing when there is no step to take.
  void Undo(CEditTarget& doc);
  void Redo(CEditTarget& doc);
  // The step Undo or Redo would take, or nullptr.
  const CEditStep* StepToUndo() const { return CanUndo() ? m_steps[m_done - 1].get() : nullptr; }
  const CEditStep* StepToRedo() const { return CanRedo() ? m_steps[m_done].get() : nullptr; }

  // Forgets every step; the document as it is now counts as saved.
  void Clear();
  void MarkSaved();
  // False exactly while the document is at the position last marked saved.
  bool IsModified() const { return !m_savedKnown || m_saved != m_done; }

  std::size_t StepCount() const { return m_steps.size(); }
  std::size_t UndoCount() const { return m_done; }
  // The bytes all steps hold, by their own estimates.
  std::size_t ByteSize() const;

 private:
  std::deque<std::unique_ptr<CEditStep>> m_steps;
  // Steps [0, m_done) are applied; the rest were undone.
  std::size_t m_done = 0;
  // The saved position; unknown once the steps leading to it are gone.
  std::size_t m_saved = 0;
  bool m_savedKnown = true;
  // The merge key of the last step pushed, while a step with the same key
  // may still join it; 0 when none may.
  std::uint64_t m_mergeKey = 0;
};
