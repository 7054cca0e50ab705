/*
 * Keeps one recorder from the outermost Begin to its matching End, which turns it into a step.
 * Both ends also note which paths hold a selection, so that ClearSelection can visit those alone.
 */
#include "model/CEditSession.h"

void CEditSession::Begin(const std::vector<CBezierPath>& paths, std::int32_t currentPath, bool modified) {
  // A nested Begin only raises the depth; the recorder and the flags stay those of the outermost
  // one.
  if (m_depth++ > 0) return;
  m_curvesKnown = false;
  CDrawingSelection selection = CDrawingSelection::Capture(paths);
  m_selectionHolders = selection.Holders();
  m_recorder = std::make_unique<CPathsEditRecorder>(paths, currentPath, std::move(selection));
  m_modifiedAtBegin = modified;
  m_emptyAtBegin = paths.empty();
}

std::optional<CEditSession::Finished> CEditSession::End(const std::vector<CBezierPath>& paths,
                                                         std::int32_t currentPath) {
  // An End without a Begin leaves the depth at 0. At depth 2 the first End answers nothing and the
  // second closes the edit.
  if (m_depth == 0 || --m_depth > 0) return std::nullopt;
  CDrawingSelection selection = CDrawingSelection::Capture(paths);
  m_selectionHolders = selection.Holders();
  Finished finished{m_recorder->Finish(paths, currentPath, std::move(selection)), m_modifiedAtBegin, m_emptyAtBegin};
  // Must be taken before the reset below destroys the recorder.
  m_curves = m_recorder->ChangedCurves();
  m_curvesKnown = true;
  m_recorder.reset();
  return finished;
}

void CEditSession::WillChange(const std::vector<CBezierPath>& paths, std::int32_t index) {
  if (m_recorder) m_recorder->WillChange(paths, index);
}

void CEditSession::WillRemove(const std::vector<CBezierPath>& paths, std::span<const std::int32_t> indices) {
  if (m_recorder) m_recorder->WillRemove(paths, indices);
}

void CEditSession::ClearSelection(std::vector<CBezierPath>& paths) {
  const auto count = static_cast<std::int32_t>(paths.size());
  for (const std::int32_t index : m_selectionHolders) {
    if (index >= 0 && index < count) paths[static_cast<std::size_t>(index)].m_selected.clear();
  }
  m_selectionHolders.clear();
}

void CEditSession::SetSelection(std::vector<CBezierPath>& paths, const CDrawingSelection& selection) {
  // ApplyTo writes only the paths it has entries for, so an old selection on another path would
  // otherwise remain.
  ClearSelection(paths);
  selection.ApplyTo(paths);
  m_selectionHolders = selection.Holders();
}

void CEditSession::Forget() {
  m_recorder.reset();
  m_curvesKnown = false;
  m_selectionHolders.clear();
  // An End still to come from the dropped edit then answers nothing.
  m_depth = 0;
}
