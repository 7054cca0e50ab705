#pragma once

#include <cstdint>

// The edits the timeline offers on a cell or on its layer. Frame edits change
// one layer's frames and are refused on a locked layer; layer edits change the
// layer list and are allowed on any layer.
enum class TimeLineEdit : std::uint8_t {
  InsertFrame,
  InsertKeyFrame,
  InsertEmptyKeyFrame,
  RemoveFrame,
  ClearKeyFrame,
  AddLayer,
  DeleteLayer,
  MoveLayerUp,
  MoveLayerDown,
  // On the tween through the cell: made (linear) from the keyframe the cell
  // shows, or removed.
  MakeTween,
  RemoveTween,
};

constexpr bool IsFrameEdit(TimeLineEdit edit) {
  return edit <= TimeLineEdit::ClearKeyFrame || edit >= TimeLineEdit::MakeTween;
}
