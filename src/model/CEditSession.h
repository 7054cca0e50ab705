#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "model/CBezierPath.h"
#include "model/CChangedCurves.h"
#include "model/CDrawingSelection.h"
#include "model/CPathsEditRecorder.h"
#include "model/CPathsEditStep.h"

// The open edit of the edited drawing's paths, if any: its nesting depth,
// the recorder that makes its step, the paths that hold a selection, and
// where the last edit, undo or redo changed curves.
//
// Selections change only within edits, so the holders named here are all
// the paths with a selection: undo and redo then cost what a step holds,
// not what the drawing holds.
class CEditSession {
 public:
  // What the outermost End hands back: the step (null when no path
  // changed), and the document as the edit found it.
  struct Finished {
    std::unique_ptr<CPathsEditStep> step;
    bool modifiedAtBegin = false;
    bool emptyAtBegin = true;
  };

  // Opens an edit, or joins the one open (pairs nest, so that a command
  // run inside a gesture joins its step).
  void Begin(const std::vector<CBezierPath>& paths, std::int32_t currentPath, bool modified);
  // Closes one level; only the outermost close answers.
  std::optional<Finished> End(const std::vector<CBezierPath>& paths, std::int32_t currentPath);
  bool IsOpen() const { return m_depth > 0; }

  // Before the points or the style of paths[index] change; nothing outside an edit.
  void WillChange(const std::vector<CBezierPath>& paths, std::int32_t index);
  // Before the paths at these indices (ascending, valid) leave the list,
  // within an open edit.
  void WillRemove(const std::vector<CBezierPath>& paths, std::span<const std::int32_t> indices);

  // Clears every selection of paths, by the holders alone.
  void ClearSelection(std::vector<CBezierPath>& paths);
  // Replaces every selection of paths with selection.
  void SetSelection(std::vector<CBezierPath>& paths, const CDrawingSelection& selection);
  // For a drawing taken up afresh, which holds no selection.
  void ForgetHolders() { m_selectionHolders.clear(); }

  // Where the last edit, undo or redo changed the curves, when that is all
  // it changed; nullptr while an edit is open or when more changed.
  const CChangedCurves* LastChangedCurves() const { return m_curvesKnown ? &m_curves : nullptr; }
  CChangedCurves* LastChangedCurves() { return m_curvesKnown ? &m_curves : nullptr; }
  // Filled by an undo or redo as it applies.
  CChangedCurves& CurvesChanging() { return m_curves; }
  void SetCurvesKnown(bool known) { m_curvesKnown = known; }

  // Drops an open edit, the holders and the curves, as a new document does.
  void Forget();

 private:
  int m_depth = 0;
  std::unique_ptr<CPathsEditRecorder> m_recorder;
  // Ascending indices of the paths that hold a selection, as of the last
  // edit's start or end, or the last undo or redo.
  std::vector<std::int32_t> m_selectionHolders;
  bool m_modifiedAtBegin = false;
  bool m_emptyAtBegin = true;
  CChangedCurves m_curves;
  bool m_curvesKnown = false;
};
