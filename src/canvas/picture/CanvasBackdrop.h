#pragma once

#include <QRgb>

#include <cstdint>
#include <span>
#include <vector>

#include "canvas/picture/StyledPainting.h"
#include "model/CBezierPath.h"

// A drawing shown in a colour of its own instead of the curves' black, such
// as a neighbouring keyframe under the edited one.
struct TintedDrawing {
  const std::vector<CBezierPath>* drawing = nullptr;
  QRgb colour = 0;
};

// What is shown under and beside the edited drawing: tinted drawings at the
// bottom, in order, then the other layers at the frame shown in black; and a
// number that changes whenever any of them may have changed, so that a
// painter may keep what it made of them.
//
// The same layers split where the edited one lies, each at its opacity, and
// the edited layer's own look, for a frame that is not all black curves:
// `plain` says that every drawing above (the edited one aside) is of default
// styles only and every layer shown, the edited one included, opaque, so that
// the frame paints as `drawings` in black under the edited drawing.
// `antialias` smooths styled curves (see styled_painting).
struct CanvasBackdrop {
  std::span<const std::vector<CBezierPath>* const> drawings;
  std::uint64_t revision = 0;
  std::span<const TintedDrawing> tinted = {};
  std::span<const styled_painting::PictureLayer> below = {};
  std::span<const styled_painting::PictureLayer> above = {};
  bool editedVisible = true;
  std::int32_t editedOpacity = 100;
  bool plain = true;
  bool antialias = false;

  bool IsEmpty() const { return drawings.empty() && tinted.empty(); }
};
