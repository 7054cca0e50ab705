#pragma once

#include <cstdint>
#include <vector>

#include "model/CEditStep.h"
#include "model/CLayer.h"
#include "model/EditCell.h"

// A step that changed layers of the animation: a run of rows as they were
// before and after (one layer for a frame edit or a flag, the whole list for
// an edit of the layer list), with the edited cell before and after. Undo
// and redo put the rows back and move the edited cell first.
class CAnimationEditStep : public CEditStep {
 public:
  // Rows [first, first + before.size()) were `before` and became
  // [first, first + after.size()), `after`.
  CAnimationEditStep(std::int32_t first, std::vector<CLayer> before, std::vector<CLayer> after, EditCell cellBefore,
                     EditCell cellAfter);

  void Undo(CEditTarget& doc) override;
  void Redo(CEditTarget& doc) override;
  std::size_t ByteSize() const override;
  // Joins a later step over the same rows: the rows before are this step's,
  // those after the later one's.
  bool Absorb(CEditStep& later) override;

 private:
  std::int32_t m_first;
  std::vector<CLayer> m_before;
  std::vector<CLayer> m_after;
  EditCell m_cellBefore;
  EditCell m_cellAfter;
};
