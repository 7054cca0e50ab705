#pragma once

#include <vector>

#include "export/CFrameSource.h"
#include "model/CBezierPath.h"

// A drawing without frames as export sees it: one frame, shown, at the
// default frame rate, holding one layer with every path. It keeps its own
// copy of the paths, so an export reads a fixed picture whatever happens to
// the document meanwhile.
class CSingleDrawingFrames : public CFrameSource {
 public:
  static constexpr int kDefaultFrameRate = 24;

  explicit CSingleDrawingFrames(std::vector<CBezierPath> paths);

  int FrameCount() const override { return 1; }
  int FrameRate() const override { return kDefaultFrameRate; }
  int ShownFrame() const override { return 0; }
  std::vector<CFrameLayer> Layers(int frame) const override;

 private:
  std::vector<CBezierPath> m_paths;
};
