#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "framework/CPoint.h"
#include "model/CBezierPath.h"
#include "model/CDrawingSelection.h"
#include "model/CEditStep.h"
#include "model/EditCell.h"

// A step that changed the paths of the drawing: the changes in the order
// they were made, with the current path index and the selection before and
// after. Built by CPathsEditRecorder. A step that knows the cell it was
// recorded at (a layer and its keyframe) moves the document's edited cell
// there before it acts, so that it acts on the drawing it changed.
class CPathsEditStep : public CEditStep {
 public:
  // Points [start, start + before.size()) of one path became `after`; the
  // points around them stayed.
  struct PointsChange {
    std::int32_t path = 0;
    std::int32_t start = 0;
    std::vector<CPoint> before;
    std::vector<CPoint> after;
  };
  // Whole paths that were inserted or removed, at ascending indices: for a
  // removal the indices in the list before it, for an insertion those in the
  // list after it.
  struct ListChange {
    bool inserted = false;
    std::vector<std::int32_t> indices;
    std::vector<CBezierPath> paths;
  };
  // The style of one path changed; its points may have changed as well, by
  // a PointsChange of their own.
  struct StyleChange {
    std::int32_t path = 0;
    PathStyle before;
    PathStyle after;
  };
  using Change = std::variant<PointsChange, ListChange, StyleChange>;

  struct State {
    std::int32_t currentPath = -1;
    CDrawingSelection selection;
  };

  CPathsEditStep(std::vector<Change> changes, State before, State after);

  void SetCell(EditCell cell) { m_cell = cell; }

  void Undo(CEditTarget& doc) override;
  void Redo(CEditTarget& doc) override;
  std::size_t ByteSize() const override;
  bool NotesChangedCurves() const override { return true; }
  // Joins a later step that only restyled the same paths as this one only
  // restyled, in the same cell: the styles before are this step's, those
  // after the later one's.
  bool Absorb(CEditStep& later) override;

 private:
  std::vector<Change> m_changes;
  State m_before;
  State m_after;
  std::optional<EditCell> m_cell;
};
