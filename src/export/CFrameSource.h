#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "export/CKeyFrameSource.h"
#include "model/CBezierPath.h"
#include "model/CLayer.h"
#include "model/FrameRate.h"
#include "model/Stage.h"

// One layer of a frame as export paints it: its paths in painting order,
// whether it is shown and how opaque it is as a whole (per cent). The paths
// belong to the frame source and stay valid as long as it does.
struct CFrameLayer {
  std::string name;
  std::span<const CBezierPath> paths;
  bool visible = true;
  std::int32_t opacity = CLayer::kOpaque;  // per cent
};

// What export reads of a drawing: how many frames it has, how fast they play
// and, for each frame, the layers to paint from the bottom up. Export never
// sees the document itself, so a drawing with frames and layers plugs in by
// implementing this.
class CFrameSource {
 public:
  virtual ~CFrameSource() = default;

  // At least 1; frames are numbered from 0.
  virtual int FrameCount() const = 0;
  virtual FrameRate Rate() const = 0;
  // The opaque colour every frame is painted on.
  virtual Rgba Background() const { return Stage::kDefaultBackground; }
  // The frame the user is looking at.
  virtual int ShownFrame() const = 0;
  // For 0 <= frame < FrameCount(); every layer, hidden ones included.
  virtual std::vector<CFrameLayer> Layers(int frame) const = 0;
  // The keyframes the frames come from, for a vector writer that keeps
  // them; none for a source that knows only the frames.
  virtual const CKeyFrameSource* KeyFrames() const { return nullptr; }
};
