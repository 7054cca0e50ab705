/*
 * Lends out spans into m_paths, and answers no layers for any frame but 0.
 */
#include "export/CSingleDrawingFrames.h"

#include <utility>

CSingleDrawingFrames::CSingleDrawingFrames(std::vector<CBezierPath> paths) : m_paths(std::move(paths)) {}

std::vector<CFrameLayer> CSingleDrawingFrames::Layers(int frame) const {
  if (frame != 0) return {};
  return {CFrameLayer{{}, m_paths}};
}
