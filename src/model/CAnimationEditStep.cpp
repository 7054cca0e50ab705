/*
 * Undoes and redoes a change of layers by swapping one stored run of rows for the other through
 * CEditTarget. Both runs start at the same row but may differ in length.
 */
#include "model/CAnimationEditStep.h"

#include <utility>

#include "model/CEditTarget.h"

namespace {

std::size_t BytesOf(const std::vector<CLayer>& layers) {
  // Counts capacity, not size, since that is the memory the step holds on to.
  std::size_t bytes = layers.capacity() * sizeof(CLayer);
  for (const CLayer& layer : layers) {
    bytes += layer.GetName().capacity();
    for (const auto& [frame, drawing] : layer.GetKeyFrames()) {
      bytes += sizeof(frame) + sizeof(drawing) + drawing.capacity() * sizeof(CBezierPath);
      for (const CBezierPath& path : drawing) bytes += path.m_points.capacity() * sizeof(CPoint);
    }
  }
  return bytes;
}

}  // namespace

CAnimationEditStep::CAnimationEditStep(std::int32_t first, std::vector<CLayer> before, std::vector<CLayer> after,
                                       EditCell cellBefore, EditCell cellAfter)
    : m_first(first),
      m_before(std::move(before)),
      m_after(std::move(after)),
      m_cellBefore(cellBefore),
      m_cellAfter(cellAfter) {}

void CAnimationEditStep::Undo(CEditTarget& doc) {
  // The rows to take out are those the step left behind: if it turned 5 layers into 6, undo
  // replaces 6 rows with 5.
  doc.ReplaceLayers(m_first, static_cast<std::int32_t>(m_after.size()), m_before, m_cellBefore);
}

void CAnimationEditStep::Redo(CEditTarget& doc) {
  doc.ReplaceLayers(m_first, static_cast<std::int32_t>(m_before.size()), m_after, m_cellAfter);
}

std::size_t CAnimationEditStep::ByteSize() const { return sizeof(*this) + BytesOf(m_before) + BytesOf(m_after); }

bool CAnimationEditStep::Absorb(CEditStep& later) {
  auto* next = dynamic_cast<CAnimationEditStep*>(&later);
  if (next == nullptr || next->m_first != m_first || next->m_before.size() != m_after.size()) return false;
  // Takes the rows out of the later step, which must not be used afterwards.
  m_after = std::move(next->m_after);
  m_cellAfter = next->m_cellAfter;
  return true;
}
