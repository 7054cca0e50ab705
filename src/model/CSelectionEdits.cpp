/*
 * Carries out edits on the paths of the document's current drawing. An edit first checks that the
 * drawing may be edited, then settles which paths it acts on, changes them, and refreshes the
 * views last, once its edit scope has closed. Except in pasting and selecting all, the paths come
 * from Targets, whose indices hold only until paths are added or removed.
 */
#include "model/CSelectionEdits.h"

#include <algorithm>

#include "model/CDrawingFormat.h"
#include "model/CEditScope.h"
#include "model/CNimloStudioDoc.h"

namespace {

// The sum is made in 64 bits, so it cannot overflow before it is clamped. A coordinate 3 below the
// limit moved by 10 stops at the limit, so points pasted near the edge may lose their distances.
std::int32_t Shifted(std::int32_t value, std::int32_t offset) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{value} + offset, -CBezierPath::kMaxCoordinate,
                                                            CBezierPath::kMaxCoordinate));
}

// Points are stored as an anchor, two control points, the next anchor and so on, so seven points
// give the anchors 0, 3 and 6.
std::vector<std::int32_t> AllAnchors(const CBezierPath& path) {
  std::vector<std::int32_t> anchors;
  for (std::size_t i = 0; i < path.m_points.size(); i += 3) anchors.push_back(static_cast<std::int32_t>(i));
  return anchors;
}

// The views learn where the edit changed the curves, when the document knows.
void Refresh(CNimloStudioDoc& doc) {
  doc.UpdateAllViews(nullptr, CNimloStudioDoc::kHintDrawingChanged, doc.ChangedCurvesHint());
}

}  // namespace

std::vector<std::int32_t> CSelectionEdits::Targets(const CNimloStudioDoc& doc) {
  std::vector<std::int32_t> targets;
  for (std::int32_t i = 0; i < doc.PathCount(); ++i) {
    if (doc.m_paths[static_cast<std::size_t>(i)].HasSelectedAnchor()) targets.push_back(i);
  }
  // The current path counts only when no anchor is selected anywhere; it never joins paths that
  // have one.
  if (targets.empty() && doc.HasCurrentPath()) targets.push_back(doc.m_currentPath);
  return targets;
}

std::vector<CBezierPath> CSelectionEdits::Copy(const CNimloStudioDoc& doc) {
  std::vector<CBezierPath> paths;
  for (const std::int32_t index : Targets(doc)) {
    paths.push_back(doc.m_paths[static_cast<std::size_t>(index)].Unselected());
  }
  return paths;
}

bool CSelectionEdits::Cut(CNimloStudioDoc& doc) {
  if (!doc.CanEditDrawing()) return false;
  const std::vector<std::int32_t> targets = Targets(doc);
  if (targets.empty()) return false;
  doc.RemovePaths(targets);
  Refresh(doc);
  return true;
}

CSelectionEdits::PasteResult CSelectionEdits::Paste(CNimloStudioDoc& doc, std::vector<CBezierPath> paths,
                                                    std::int32_t offset) {
  if (paths.empty()) return PasteResult::NothingToPaste;
  if (!doc.CanEditDrawing()) return PasteResult::LayerLocked;
  // Checked before anything changes, so a refused paste leaves the drawing and its selection as
  // they were.
  if (static_cast<std::int64_t>(doc.m_paths.size() + paths.size()) > CDrawingFormat::kMaxPaths) {
    return PasteResult::TooManyPaths;
  }
  {
    const CEditScope edit(doc);
    doc.ClearSelection();
    for (CBezierPath& path : paths) {
      for (CPoint& point : path.m_points) point = CPoint{Shifted(point.x, offset), Shifted(point.y, offset)};
      path.m_selected = AllAnchors(path);
      doc.m_paths.push_back(std::move(path));
    }
    doc.m_currentPath = doc.PathCount() - 1;
  }
  Refresh(doc);
  return PasteResult::Pasted;
}

bool CSelectionEdits::DeleteSelection(CNimloStudioDoc& doc) {
  if (!doc.CanEditDrawing()) return false;
  const std::vector<std::int32_t> targets = Targets(doc);
  if (targets.empty()) return false;
  {
    const CEditScope edit(doc);
    // Looking at the first target is enough: either each target has a selected anchor, or the only
    // one is the current path without any.
    if (doc.m_paths[static_cast<std::size_t>(targets.front())].HasSelectedAnchor()) {
      for (const std::int32_t index : targets) {
        doc.NoteChangingPath(index);
        doc.m_paths[static_cast<std::size_t>(index)].DeleteSelectedAnchors();
      }
      // This waits until the loop is over, since removing a path earlier would shift the indices
      // still to come.
      doc.PruneCollapsedPaths();
    } else {
      doc.RemovePaths(targets);
    }
  }
  Refresh(doc);
  return true;
}

bool CSelectionEdits::SelectAll(CNimloStudioDoc& doc) {
  if (!doc.CanEditDrawing() || doc.m_paths.empty()) return false;
  {
    const CEditScope edit(doc);
    for (CBezierPath& path : doc.m_paths) path.m_selected = AllAnchors(path);
  }
  Refresh(doc);
  return true;
}

bool CSelectionEdits::FlipTargets(CNimloStudioDoc& doc, Flip flip) {
  if (!doc.CanEditDrawing()) return false;
  const std::vector<std::int32_t> targets = Targets(doc);
  if (targets.empty()) return false;
  const bool horizontal = flip == Flip::Horizontal;
  const auto along = [horizontal](const CPoint& point) -> std::int32_t { return horizontal ? point.x : point.y; };
  // The edges start at the opposite ends of the range, so the first point replaces both. With x
  // from 10 to 30 the sum is 40: 10 becomes 30, 30 becomes 10 and 25 becomes 15.
  std::int32_t low = CBezierPath::kMaxCoordinate;
  std::int32_t high = -CBezierPath::kMaxCoordinate;
  for (const std::int32_t index : targets) {
    for (const CPoint& point : doc.m_paths[static_cast<std::size_t>(index)].m_points) {
      low = std::min(low, along(point));
      high = std::max(high, along(point));
    }
  }
  // Both edges lie within the range, and so does every mirrored coordinate.
  const std::int32_t sum = low + high;
  {
    const CEditScope edit(doc);
    for (const std::int32_t index : targets) {
      doc.NoteChangingPath(index);
      for (CPoint& point : doc.m_paths[static_cast<std::size_t>(index)].m_points) {
        (horizontal ? point.x : point.y) = sum - along(point);
      }
    }
  }
  Refresh(doc);
  return true;
}
