#pragma once

#include <cstdint>
#include <string>

#include "framework/FrameKind.h"

// What the timeline may know of a document: its rows and the kind of each
// cell, never the drawings. The document side implements it, so the timeline
// reads the document without depending on the model.
class CTimeLineSource {
 public:
  virtual ~CTimeLineSource() = default;

  virtual std::int32_t GetLayerCount() const = 0;
  // Layer 0 is the top row. Names are UTF-8.
  virtual std::string GetLayerName(std::int32_t layer) const = 0;
  virtual bool GetLayerFlag(std::int32_t layer) const = 0;
  // Whether the layer is painted; a source without hidden layers answers true.
  virtual bool IsLayerVisible(std::int32_t /*layer*/) const { return true; }
  // The highest frame number any layer holds, and 0 at least.
  virtual std::int32_t GetLastFrame() const = 0;

  // The kind of any cell, including cells off the grid (a negative frame or
  // layer, or a layer beyond the last), which are empty; the implementation
  // is asked only about cells of an existing layer at frame 0 or later.
  FrameKind KindAt(std::int32_t layer, std::int32_t frame) const;
  // The first frame after `frame` whose kind may differ from frame's, for
  // a reader that takes a long span in one step. By default frame + 1, which
  // claims nothing; only asked about frames of an existing layer, 0 or later.
  virtual std::int32_t SameKindUntil(std::int32_t layer, std::int32_t frame) const;

 protected:
  CTimeLineSource() = default;
  CTimeLineSource(const CTimeLineSource&) = default;
  CTimeLineSource& operator=(const CTimeLineSource&) = default;

  // Only for 0 <= layer < GetLayerCount() and frame >= 0.
  virtual FrameKind GetFrameKind(std::int32_t layer, std::int32_t frame) const = 0;
};
