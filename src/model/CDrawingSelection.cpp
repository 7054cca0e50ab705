/*
 * Copies the selected points out of a drawing's paths and puts them back by path index. Capture
 * walks the paths upwards, which is what keeps the entries, and so Holders, in ascending order.
 */
#include "model/CDrawingSelection.h"

CDrawingSelection CDrawingSelection::Capture(const std::vector<CBezierPath>& paths) {
  CDrawingSelection selection;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (!paths[i].m_selected.empty()) selection.m_entries.emplace_back(static_cast<std::int32_t>(i), paths[i].m_selected);
  }
  return selection;
}

std::vector<std::int32_t> CDrawingSelection::Holders() const {
  std::vector<std::int32_t> holders;
  holders.reserve(m_entries.size());
  for (const auto& entry : m_entries) holders.push_back(entry.first);
  return holders;
}

void CDrawingSelection::ApplyTo(std::vector<CBezierPath>& paths) const {
  for (const auto& [index, selected] : m_entries) {
    // An index outside the list is skipped, and the other entries still apply.
    if (index >= 0 && static_cast<std::size_t>(index) < paths.size()) paths[static_cast<std::size_t>(index)].m_selected = selected;
  }
}

std::size_t CDrawingSelection::ByteSize() const {
  // sizeof does not evaluate front(), so this also holds with no entries.
  std::size_t bytes = m_entries.capacity() * sizeof(m_entries.front());
  for (const auto& entry : m_entries) bytes += entry.second.capacity() * sizeof(std::int32_t);
  return bytes;
}
