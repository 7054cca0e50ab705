#pragma once

#include <cstdint>
#include <vector>

#include "model/CBezierPath.h"

class CNimloStudioDoc;

// The edits that act on the selection as a whole: copy, cut, paste,
// delete, select all and the flips. What cut, copy and delete act on are the paths holding a selected
// anchor; when none does, the current path; otherwise nothing. Each edit is
// one step of the history and refreshes the views. Cut, paste and delete
// leave the drawing of a locked layer alone.
class CSelectionEdits {
 public:
  enum class PasteResult { Pasted, NothingToPaste, TooManyPaths, LayerLocked };

  // Ascending indices of the paths cut, copy and delete act on.
  static std::vector<std::int32_t> Targets(const CNimloStudioDoc& doc);
  // Those paths' geometry, in drawing order.
  static std::vector<CBezierPath> Copy(const CNimloStudioDoc& doc);
  // Removes those paths; false when there were none.
  static bool Cut(CNimloStudioDoc& doc);
  // Appends the paths moved by (offset, offset), every anchor of them
  // selected and nothing else, the last one current. Refused as a whole
  // when the drawing would hold more paths than a file may.
  static PasteResult Paste(CNimloStudioDoc& doc, std::vector<CBezierPath> paths, std::int32_t offset);
  // Removes the selected anchors, with the merges of the delete-anchor pen,
  // and then every path left with one point; with no anchor selected,
  // removes the current path. False when there was nothing to act on.
  static bool DeleteSelection(CNimloStudioDoc& doc);

  // Selects every anchor of the edited drawing; the current path stays.
  // Selecting changes no point, so it is no step of the history. False for
  // an empty drawing or a locked layer.
  static bool SelectAll(CNimloStudioDoc& doc);

  enum class Flip { Horizontal, Vertical };
  // Mirrors the paths cut would act on, as one picture, about the middle of
  // the box around all their points: each coordinate becomes the sum of the
  // box's two edges less itself, so the points stay integers and the box
  // stays where it was. One step; false when there was nothing to flip.
  static bool FlipTargets(CNimloStudioDoc& doc, Flip flip);
};
