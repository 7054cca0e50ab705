/*
 * Turns a timeline edit and the cell it acts on into a call on the animation. Frame edits are
 * judged by the state of the cell's layer, layer edits by the row and the number of layers. Apply
 * asks CanApply before it touches anything, so both give the same refusals. CellAfter must be
 * given the animation before the edit, since it works from the old layer count.
 */
#include "model/TimeLineEdits.h"

#include <algorithm>

namespace timeline_edits {
namespace {

bool HasKeyFrameAt(const CLayer& layer, std::int32_t frame) { return layer.GetKeyFrames().count(frame) > 0; }

bool CanEditFrames(const CLayer& layer, TimeLineEdit edit, std::int32_t frame) {
  if (layer.GetFlag() || frame < 0) return false;
  const std::int32_t count = layer.GetFrameCount();
  switch (edit) {
    case TimeLineEdit::InsertFrame:
      // Inside the layer the limit is on its length; past its end it is on the frame's own number.
      return frame < count ? count < CLayer::kMaxFrames : frame < CLayer::kMaxFrames;
    case TimeLineEdit::InsertKeyFrame:
    case TimeLineEdit::InsertEmptyKeyFrame:
      return frame < CLayer::kMaxFrames && !HasKeyFrameAt(layer, frame);
    case TimeLineEdit::RemoveFrame:
      return frame < count;
    case TimeLineEdit::ClearKeyFrame:
      return HasKeyFrameAt(layer, frame);
    case TimeLineEdit::MakeTween: {
      // The key frame shown here may lie earlier than the frame itself, and it is that key which
      // must be able to start a tween. A frame that already belongs to one is refused.
      const std::optional<std::int32_t> key = layer.KeyFrameShownAt(frame);
      return key && layer.CanStartTween(*key) && !layer.TweenKeyAt(frame);
    }
    case TimeLineEdit::RemoveTween:
      return layer.TweenKeyAt(frame).has_value();
    default:
      return false;
  }
}

}  // namespace

bool CanApply(const CAnimation& animation, TimeLineEdit edit, EditCell cell) {
  // The row is checked first because the frame edits go on to fetch the layer.
  if (!animation.IsValidLayer(cell.layer)) return false;
  if (IsFrameEdit(edit)) return CanEditFrames(animation.GetLayer(cell.layer), edit, cell.frame);
  switch (edit) {
    case TimeLineEdit::AddLayer:
      return animation.GetLayerCount() < CAnimation::kMaxLayers;
    case TimeLineEdit::DeleteLayer:
      // The last remaining layer cannot be deleted, so the animation keeps at least one.
      return animation.GetLayerCount() > 1;
    case TimeLineEdit::MoveLayerUp:
      // Row 0 is the top, so moving up lowers the index.
      return cell.layer > 0;
    case TimeLineEdit::MoveLayerDown:
      return cell.layer + 1 < animation.GetLayerCount();
    default:
      return false;
  }
}

bool Apply(CAnimation& animation, TimeLineEdit edit, EditCell cell) {
  if (!CanApply(animation, edit, cell)) return false;
  switch (edit) {
    case TimeLineEdit::InsertFrame:
      return animation.InsertFrame(cell.layer, cell.frame);
    case TimeLineEdit::InsertKeyFrame:
      return animation.InsertKeyFrame(cell.layer, cell.frame);
    case TimeLineEdit::InsertEmptyKeyFrame:
      return animation.InsertEmptyKeyFrame(cell.layer, cell.frame);
    case TimeLineEdit::RemoveFrame:
      return animation.RemoveFrame(cell.layer, cell.frame);
    case TimeLineEdit::ClearKeyFrame:
      return animation.ClearKeyFrame(cell.layer, cell.frame);
    case TimeLineEdit::AddLayer:
      return animation.AddLayerAbove(cell.layer).has_value();
    case TimeLineEdit::DeleteLayer:
      return animation.DeleteLayer(cell.layer);
    case TimeLineEdit::MoveLayerUp:
      return animation.MoveLayerUp(cell.layer);
    case TimeLineEdit::MoveLayerDown:
      return animation.MoveLayerDown(cell.layer);
    case TimeLineEdit::MakeTween:
      // The cell's own frame is passed, not the key found by CanEditFrames, and the tween starts
      // with the default easing.
      return animation.SetTween(cell.layer, cell.frame, Easing{});
    case TimeLineEdit::RemoveTween:
      return animation.RemoveTween(cell.layer, cell.frame);
  }
  // Reached only by a value that matches no case above.
  return false;
}

std::int32_t RowChanged(TimeLineEdit edit, EditCell cell) { return IsFrameEdit(edit) ? cell.layer : -1; }

EditCell CellAfter(const CAnimation& before, TimeLineEdit edit, EditCell cell) {
  switch (edit) {
    // Deleting row 4 of five gives min(4, 3), row 3; deleting row 1 stays at 1. With a single
    // layer the result would be -1, but CanApply refuses that edit.
    case TimeLineEdit::DeleteLayer:
      // The row below moves up into the deleted one's place; the bottom
      // row's place goes to the row above.
      return {std::min(cell.layer, before.GetLayerCount() - 2), cell.frame};
    case TimeLineEdit::MoveLayerUp:
      // Relies on the move being allowed, as row 0 would give -1.
      return {cell.layer - 1, cell.frame};
    case TimeLineEdit::MoveLayerDown:
      return {cell.layer + 1, cell.frame};
    default:
      // A new layer takes the row of the one it is added above.
      return cell;
  }
}

}  // namespace timeline_edits
