#pragma once

#include <cstdint>
#include <optional>

#include "framework/TimeLineEdit.h"
#include "model/CAnimation.h"
#include "model/EditCell.h"

// The timeline's edits on an animation, by cell: whether each can act, the
// row it changes and the cell edited after it. Plain rules, so that the
// commands' enabled state costs no copy of a layer.
namespace timeline_edits {

// Frame edits need an unlocked layer; layer edits any existing layer.
bool CanApply(const CAnimation& animation, TimeLineEdit edit, EditCell cell);
// Runs the edit; false when it changed nothing.
bool Apply(CAnimation& animation, TimeLineEdit edit, EditCell cell);
// The one row a frame edit changes, or -1 for an edit of the layer list.
std::int32_t RowChanged(TimeLineEdit edit, EditCell cell);
// The cell to edit after the edit, from the animation as it was before: the
// same frame on the layer the edit leaves current (the new layer, the moved
// one, the row that takes a deleted one's place).
EditCell CellAfter(const CAnimation& before, TimeLineEdit edit, EditCell cell);

}  // namespace timeline_edits
