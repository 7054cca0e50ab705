/*
 * Compares paths as they were with paths as they are and gathers the differences as an ordered
 * list of changes. WillChange saves a path's old points and style, and Seal later holds those
 * copies against the live list. WillRemove and Finish both seal first, so the recorded indices fit
 * the list as it stands at that place in the sequence. WillChange and WillRemove have to run
 * before the edit they announce. When there are changes, Finish moves them and the starting state
 * into the step, which uses the recorder up.
 */
#include "model/CPathsEditRecorder.h"

#include <algorithm>

namespace {

// A path as the history keeps it: geometry only, the selection being kept
// for the whole drawing apart.
CBezierPath Stored(const CBezierPath& path) { return path.Unselected(); }

// The changed middle of a point list: what both lists share at their start
// and at their end stays out of the step.
CPathsEditStep::PointsChange Difference(std::int32_t path, const std::vector<CPoint>& before,
                                        const std::vector<CPoint>& after) {
  const std::size_t shorter = std::min(before.size(), after.size());
  std::size_t prefix = 0;
  while (prefix < shorter && before[prefix] == after[prefix]) ++prefix;
  // Limited to what the prefix left over, so that repeated points are not counted twice. For A A
  // becoming A A A the prefix is 2 and the suffix 0: start is 2, nothing is removed and one A is
  // added. Without the limit the suffix would be 2 as well, and the range taken from `before`
  // would end ahead of its beginning.
  std::size_t suffix = 0;
  while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) ++suffix;
  CPathsEditStep::PointsChange change;
  change.path = path;
  change.start = static_cast<std::int32_t>(prefix);
  change.before.assign(before.begin() + static_cast<std::ptrdiff_t>(prefix),
                       before.end() - static_cast<std::ptrdiff_t>(suffix));
  change.after.assign(after.begin() + static_cast<std::ptrdiff_t>(prefix),
                      after.end() - static_cast<std::ptrdiff_t>(suffix));
  return change;
}

}  // namespace

CPathsEditRecorder::CPathsEditRecorder(const std::vector<CBezierPath>& paths, std::int32_t currentPath,
                                       CDrawingSelection selection)
    : m_before{currentPath, std::move(selection)}, m_knownCount(paths.size()) {}

void CPathsEditRecorder::WillChange(const std::vector<CBezierPath>& paths, std::int32_t index) {
  // An index from m_knownCount upwards belongs to a path appended during this edit, which Seal
  // stores whole.
  if (index < 0 || static_cast<std::size_t>(index) >= std::min(m_knownCount, paths.size())) return;
  const bool open = std::any_of(m_open.begin(), m_open.end(), [index](const auto& entry) { return entry.index == index; });
  if (open) return;
  const CBezierPath& path = paths[static_cast<std::size_t>(index)];
  m_open.push_back(OpenPath{index, path.m_points, path.m_style});
}

void CPathsEditRecorder::WillRemove(const std::vector<CBezierPath>& paths, std::span<const std::int32_t> indices) {
  if (indices.empty()) return;
  // The saved copies carry indices of the list before the removal, so they are settled while the
  // paths still stand there. This also records appended paths as insertions before one of them can
  // be removed.
  Seal(paths);
  CPathsEditStep::ListChange change;
  change.indices.assign(indices.begin(), indices.end());
  change.paths.reserve(indices.size());
  for (const std::int32_t index : indices) {
    change.paths.push_back(Stored(paths[static_cast<std::size_t>(index)]));
    m_curves.AddPath(change.paths.back().m_points);
  }
  m_changes.emplace_back(std::move(change));
  // Matches the size the list has once the caller has removed the paths, so that the next Seal
  // takes only real additions for new. With 5 known and 2 removed, 3 remain; one path appended
  // then is recorded at index 3.
  m_knownCount -= indices.size();
}

void CPathsEditRecorder::Seal(const std::vector<CBezierPath>& paths) {
  std::sort(m_open.begin(), m_open.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
  for (const auto& [index, before, styleBefore] : m_open) {
    if (static_cast<std::size_t>(index) >= paths.size()) continue;
    const CBezierPath& path = paths[static_cast<std::size_t>(index)];
    if (path.m_style != styleBefore) {
      m_curves.AddPath(path.m_points);
      m_changes.emplace_back(CPathsEditStep::StyleChange{index, styleBefore, path.m_style});
    }
    const std::vector<CPoint>& after = path.m_points;
    if (after == before) continue;
    CPathsEditStep::PointsChange change = Difference(index, before, after);
    const auto start = static_cast<std::size_t>(change.start);
    // The shared prefix makes `start` valid in both lists; only the ends differ. The old and the
    // new stretch are both noted, since a curve can vanish in one place and appear in another.
    m_curves.AddSegmentsAround(before, start, start + change.before.size());
    m_curves.AddSegmentsAround(after, start, start + change.after.size());
    m_changes.emplace_back(std::move(change));
  }
  m_open.clear();
  if (paths.size() > m_knownCount) {
    CPathsEditStep::ListChange change;
    change.inserted = true;
    for (std::size_t i = m_knownCount; i < paths.size(); ++i) {
      change.indices.push_back(static_cast<std::int32_t>(i));
      change.paths.push_back(Stored(paths[i]));
      m_curves.AddPath(paths[i].m_points);
    }
    m_changes.emplace_back(std::move(change));
    m_knownCount = paths.size();
  }
}

std::unique_ptr<CPathsEditStep> CPathsEditRecorder::Finish(const std::vector<CBezierPath>& paths,
                                                           std::int32_t currentPath, CDrawingSelection selection) {
  Seal(paths);
  // Also the outcome when paths were announced but ended with their old points and style.
  if (m_changes.empty()) return nullptr;
  CPathsEditStep::State after{currentPath, std::move(selection)};
  return std::make_unique<CPathsEditStep>(std::move(m_changes), std::move(m_before), std::move(after));
}
