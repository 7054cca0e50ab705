#pragma once

#include <QRgb>

#include <cstdint>
#include <span>
#include <vector>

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
struct CanvasBackdrop {
  std::span<const std::vector<CBezierPath>* const> drawings;
  std::uint64_t revision = 0;
  std::span<const TintedDrawing> tinted = {};

  bool IsEmpty() const { return drawings.empty() && tinted.empty(); }
};
