/*
 * Replays recorded changes on the document's path list, forwards to redo and backwards to undo.
 * std::visit picks the Apply overload for each kind of change, which edits the list in place and
 * notes the affected curves. A change's indices hold only for the list as its neighbours in the
 * sequence leave it, so the order must be kept. The current path and the selection are set last,
 * when the list they refer to is back.
 */
#include "model/CPathsEditStep.h"

#include <algorithm>
#include <iterator>

#include "model/CEditTarget.h"
#include "model/PathListEdits.h"

namespace {

// Overwrites as many points as both sides share and then erases or inserts the rest, so the tail
// moves once at most. Replacing 3 points by 1 copies one and erases two; replacing 1 by 3 copies
// one and inserts two. The range from `start` over `removed` points must lie within the list.
// `first` stays valid up to the erase or insert because copying does not resize the vector.
void Splice(std::vector<CPoint>& points, std::int32_t start, std::size_t removed, const std::vector<CPoint>& inserted) {
  const auto first = points.begin() + start;
  const std::size_t common = std::min(removed, inserted.size());
  std::copy_n(inserted.begin(), common, first);
  if (removed > common) {
    points.erase(first + static_cast<std::ptrdiff_t>(common), first + static_cast<std::ptrdiff_t>(removed));
  } else {
    points.insert(first + static_cast<std::ptrdiff_t>(common), inserted.begin() + static_cast<std::ptrdiff_t>(common),
                  inserted.end());
  }
}

// Each Apply notes in `curves` the stretches of curve it takes away and puts in.
void Apply(std::vector<CBezierPath>& paths, const CPathsEditStep::PointsChange& change, bool forward,
           CChangedCurves& curves) {
  std::vector<CPoint>& points = paths[static_cast<std::size_t>(change.path)].m_points;
  const std::vector<CPoint>& removed = forward ? change.before : change.after;
  const std::vector<CPoint>& inserted = forward ? change.after : change.before;
  const auto start = static_cast<std::size_t>(change.start);
  // Has to come before Splice, while the points being taken away are still in the list; the call
  // after it covers their replacements.
  curves.AddSegmentsAround(points, start, start + removed.size());
  Splice(points, change.start, removed.size(), inserted);
  curves.AddSegmentsAround(points, start, start + inserted.size());
}

void Apply(std::vector<CBezierPath>& paths, const CPathsEditStep::ListChange& change, bool forward,
           CChangedCurves& curves) {
  // Either way the curves that come or go are those the change holds.
  for (const CBezierPath& path : change.paths) curves.AddPath(path.m_points);
  // Redoing an insertion and undoing a removal both put the paths in; the other two cases take
  // them out.
  if (change.inserted == forward) {
    path_list::InsertAt(paths, change.indices, change.paths);
  } else {
    path_list::EraseAt(paths, change.indices);
  }
}

// A style change repaints the whole path, its look changing everywhere.
void Apply(std::vector<CBezierPath>& paths, const CPathsEditStep::StyleChange& change, bool forward,
           CChangedCurves& curves) {
  CBezierPath& path = paths[static_cast<std::size_t>(change.path)];
  curves.AddPath(path.m_points);
  path.m_style = forward ? change.after : change.before;
}

// Counts heap storage by capacity, the memory actually held. A style change adds nothing here, as
// its fields lie within the variant, which ByteSize counts already.
std::size_t BytesOf(const CPathsEditStep::Change& change) {
  if (std::holds_alternative<CPathsEditStep::StyleChange>(change)) return 0;
  if (const auto* points = std::get_if<CPathsEditStep::PointsChange>(&change)) {
    return (points->before.capacity() + points->after.capacity()) * sizeof(CPoint);
  }
  const auto& list = std::get<CPathsEditStep::ListChange>(change);
  std::size_t bytes = list.indices.capacity() * sizeof(std::int32_t) + list.paths.capacity() * sizeof(CBezierPath);
  for (const CBezierPath& path : list.paths) {
    bytes += path.m_points.capacity() * sizeof(CPoint) + path.m_selected.capacity() * sizeof(std::int32_t);
  }
  return bytes;
}

}  // namespace

CPathsEditStep::CPathsEditStep(std::vector<Change> changes, State before, State after)
    : m_changes(std::move(changes)), m_before(std::move(before)), m_after(std::move(after)) {}

void CPathsEditStep::Undo(CEditTarget& doc) {
  if (m_cell) doc.MoveEditCellTo(*m_cell);
  // Cleared while the list still is the one the document knows the
  // selection of.
  doc.ClearSelection();
  // Last change first, so each one meets the list it left behind. If path 3 was reshaped and path
  // 1 then removed, path 1 must return before index 3 means the reshaped path again.
  for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it) {
    std::visit([&doc](const auto& change) { Apply(doc.EditedPaths(), change, false, doc.CurvesChanging()); }, *it);
  }
  doc.SetCurrentPathIndex(m_before.currentPath);
  doc.SetSelection(m_before.selection);
}

void CPathsEditStep::Redo(CEditTarget& doc) {
  if (m_cell) doc.MoveEditCellTo(*m_cell);
  doc.ClearSelection();
  for (const Change& change : m_changes) {
    std::visit([&doc](const auto& c) { Apply(doc.EditedPaths(), c, true, doc.CurvesChanging()); }, change);
  }
  doc.SetCurrentPathIndex(m_after.currentPath);
  doc.SetSelection(m_after.selection);
}

bool CPathsEditStep::Absorb(CEditStep& later) {
  auto* next = dynamic_cast<CPathsEditStep*>(&later);
  if (next == nullptr || next->m_cell != m_cell || next->m_changes.size() != m_changes.size()) return false;
  // Every pair is checked before anything is altered, so a refusal leaves both steps as they were.
  // The same paths in a different order are refused too.
  for (std::size_t i = 0; i < m_changes.size(); ++i) {
    const auto* mine = std::get_if<StyleChange>(&m_changes[i]);
    const auto* theirs = std::get_if<StyleChange>(&next->m_changes[i]);
    if (mine == nullptr || theirs == nullptr || mine->path != theirs->path) return false;
  }
  // Restyling a path from A to B and then from B to C becomes one change from A to C. m_before
  // stays, so undo returns to the state before the first restyling.
  for (std::size_t i = 0; i < m_changes.size(); ++i) {
    std::get<StyleChange>(m_changes[i]).after = std::get<StyleChange>(next->m_changes[i]).after;
  }
  // Moved out of the later step, which is no longer fit to be redone once this answers true.
  m_after = std::move(next->m_after);
  return true;
}

std::size_t CPathsEditStep::ByteSize() const {
  std::size_t bytes = sizeof(*this) + m_changes.capacity() * sizeof(Change);
  for (const Change& change : m_changes) bytes += BytesOf(change);
  return bytes + m_before.selection.ByteSize() + m_after.selection.ByteSize();
}
