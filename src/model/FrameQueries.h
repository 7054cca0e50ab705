#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "framework/FrameKind.h"
#include "model/CAnimation.h"
#include "model/CBezierPath.h"
#include "model/EditCell.h"

// What the layers show around the edited cell, without a window. The
// animation's slot of the edited keyframe is empty while the document edits
// its drawing elsewhere, so the edited drawing is passed in where it counts.
namespace frame_queries {

// The edited drawing: the keyframe it belongs to, if any, and its paths.
struct Edited {
  EditCell cell;
  std::optional<std::int32_t> key;
  const CLayer::Drawing& paths;
};

// The kind of a cell, the edited keyframe's by its paths.
FrameKind KindAt(const CAnimation& animation, const Edited& edited, std::int32_t layer, std::int32_t frame);

// What every shown layer but the edited one shows at the edited frame,
// bottom row first; hidden layers and those showing nothing or an empty
// drawing are left out.
std::vector<const CLayer::Drawing*> OtherDrawingsShown(const CAnimation& animation, EditCell cell);

// The edited layer's keyframes before and after the one the edited frame
// shows (before the edited frame where it shows none), for an onion skin;
// null where there is none or it is empty.
struct Neighbours {
  const CLayer::Drawing* previous = nullptr;
  const CLayer::Drawing* next = nullptr;
};
Neighbours NeighbourDrawings(const CAnimation& animation, EditCell cell);

// As NeighbourDrawings, up to `before` keyframes before and `after` after,
// each side nearest first; an empty keyframe keeps its place as null.
struct KeyFramesAround {
  std::vector<const CLayer::Drawing*> before;
  std::vector<const CLayer::Drawing*> after;
};
KeyFramesAround KeyFramesNear(const CAnimation& animation, EditCell cell, std::int32_t before, std::int32_t after);

// The drawings of other cells likely to be shown next, soonest first
// (frames_ahead's order, every layer of each frame), each once, at most
// `most`, from the first 200,000 cells so looked at; empty ones (and so the
// edited keyframe's emptied slot) are left out.
std::vector<const CLayer::Drawing*> DrawingsAhead(const CAnimation& animation, EditCell cell, bool playing,
                                                  std::size_t most);

// The geometry of every layer's drawing at the edited frame, bottom row
// first, the edited one included.
std::vector<CBezierPath> PictureShown(const CAnimation& animation, const Edited& edited);

// One layer of a picture: a drawing and how opaque its layer is, per cent.
struct ShownDrawing {
  const CLayer::Drawing* drawing = nullptr;
  std::int32_t opacity = CLayer::kOpaque;
};
// The edited layer's look and what the other shown layers show at the
// edited frame, split where the edited layer lies: below it (bottom row
// first) and above it. As OtherDrawingsShown, without the empty ones.
struct Around {
  bool editedVisible = true;
  std::int32_t editedOpacity = CLayer::kOpaque;
  std::vector<ShownDrawing> below;
  std::vector<ShownDrawing> above;
};
Around LayersAround(const CAnimation& animation, EditCell cell);

// The shown layers' drawings at the edited frame, bottom row first, the
// edited one included, without selections, each with its layer's opacity:
// the picture as printed.
struct ShownLayer {
  std::vector<CBezierPath> paths;
  std::int32_t opacity = CLayer::kOpaque;
};
std::vector<ShownLayer> LayersShown(const CAnimation& animation, const Edited& edited);

}  // namespace frame_queries
