#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "model/CChangedCurves.h"
#include "model/CPathsEditStep.h"

// Watches one edit of the paths from its start to its end and makes the
// step that undoes it. The editing code says which path it is about to
// change and which paths it is about to remove; paths appended at the end of
// the list are found by themselves. Nothing of the drawing is copied but
// the paths named.
class CPathsEditRecorder {
 public:
  // The selection is the drawing's as the edit starts.
  CPathsEditRecorder(const std::vector<CBezierPath>& paths, std::int32_t currentPath, CDrawingSelection selection);

  // Before the points or the style of paths[index] change. Repeated calls for one path
  // keep the first state; a path appended during the edit needs none.
  void WillChange(const std::vector<CBezierPath>& paths, std::int32_t index);
  // Before the paths at these indices (ascending, valid) leave the list.
  void WillRemove(const std::vector<CBezierPath>& paths, std::span<const std::int32_t> indices);

  // The step, or nullptr when no path differs from what it was; the
  // selection is the drawing's as the edit ends.
  std::unique_ptr<CPathsEditStep> Finish(const std::vector<CBezierPath>& paths, std::int32_t currentPath,
                                         CDrawingSelection selection);
  // Where the curves changed, complete once Finish has run.
  const CChangedCurves& ChangedCurves() const { return m_curves; }

 private:
  // Closes the open point changes and takes in the paths appended since the
  // last structural change, so that the indices stay those of one list.
  void Seal(const std::vector<CBezierPath>& paths);

  CPathsEditStep::State m_before;
  std::vector<CPathsEditStep::Change> m_changes;
  // A path named by WillChange, as it was before the change.
  struct OpenPath {
    std::int32_t index = 0;
    std::vector<CPoint> points;
    PathStyle style;
  };
  std::vector<OpenPath> m_open;
  // How many paths the list holds by the changes recorded so far.
  std::size_t m_knownCount = 0;
  CChangedCurves m_curves;
};
