#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/CAnimation.h"
#include "model/CBezierPath.h"
#include "model/FileResult.h"

// What an SVG document holds that the model can keep: its shapes as paths,
// in one layer per top-level group (and one per run of shapes between the
// groups), and how many elements were left out.
struct SvgDrawing {
  struct Layer {
    // Empty when the group has no usable name.
    std::string name;
    std::vector<CBezierPath> paths;
  };

  // In painting order: the bottom layer first.
  std::vector<Layer> layers;
  std::int64_t leftOut = 0;

  // Every path, in painting order: what an import adds to one drawing.
  std::vector<CBezierPath> AllPaths() const;
  // An animation of one frame, the layers in rows from the top one down;
  // layers without a name are named as new layers are. No layers at all
  // give one empty layer. Refuses (TooManyLayers) more layers than an
  // animation may hold.
  FileResult ToAnimation(CAnimation& animation) const;
  // The text as a layer name: control characters become blanks, blanks
  // at the ends go, and it is cut to the longest name at a character's
  // boundary; empty when nothing is left.
  static std::string LayerName(const std::string& text);
};
