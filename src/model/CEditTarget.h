#pragma once

#include <cstdint>
#include <vector>

#include "model/CBezierPath.h"
#include "model/CChangedCurves.h"
#include "model/CDrawingSelection.h"
#include "model/CLayer.h"
#include "model/EditCell.h"
#include "model/FrameRate.h"
#include "model/LayerAppearance.h"
#include "model/Stage.h"

// What the steps of the history act on: the edited drawing with its current
// path and selection, the edited cell, and the layers. The document is the
// one target; steps see no more of it than this.
class CEditTarget {
 public:
  virtual ~CEditTarget() = default;

  // The edited drawing, whose paths a step of the paths changes in place.
  virtual std::vector<CBezierPath>& EditedPaths() = 0;
  virtual void SetCurrentPathIndex(std::int32_t index) = 0;
  virtual void ClearSelection() = 0;
  virtual void SetSelection(const CDrawingSelection& selection) = 0;
  // Where an undo or redo changes curves, for the views to repaint there.
  virtual CChangedCurves& CurvesChanging() = 0;
  // Makes cell the edited one (its keyframe's drawing then is EditedPaths()).
  virtual void MoveEditCellTo(EditCell cell) = 0;
  // Rows [first, first + count) become layers, and the edited cell becomes cell.
  virtual void ReplaceLayers(std::int32_t first, std::int32_t count, const std::vector<CLayer>& layers,
                             EditCell cell) = 0;
  virtual void ApplyLayerFlag(std::int32_t layer, bool flag) = 0;
  virtual void ApplyLayerAppearance(std::int32_t layer, LayerAppearance appearance) = 0;
  virtual void ApplyFrameRate(FrameRate rate) = 0;
  virtual void ApplyStage(Stage stage) = 0;

 protected:
  CEditTarget() = default;
  CEditTarget(const CEditTarget&) = default;
  CEditTarget& operator=(const CEditTarget&) = default;
};
