#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "framework/CDocument.h"
#include "model/CBezierPath.h"
#include "model/CEditHistory.h"
#include "model/CPathsEditRecorder.h"
#include "model/FileResult.h"
#include "model/ToolMode.h"

// The drawing: its paths in creation order (later paths lie on top), the tool
// in use and the current path. The canvas reads and edits these directly.
class CNimloStudioDoc : public CDocument {
 public:
  // The update hint after an edit that is not a tool command (undo, redo,
  // paste...): the drawing changed, the canvas keeps its marquee.
  static constexpr long kHintDrawingChanged = 1;

  CNimloStudioDoc() = default;

  // Removes every path of one point. When any goes, the current path index
  // becomes the number of paths left, so the pen's next click starts afresh,
  // and the document counts as modified.
  void PruneCollapsedPaths();

  // Every change of the paths lies between BeginEdit and EndEdit; the
  // outermost pair makes one step of the history when some path changed.
  // Pairs nest, so that a command run inside a gesture joins its step.
  void BeginEdit();
  void EndEdit();
  bool IsEditOpen() const { return m_editDepth > 0; }
  // Before the points of a path change within an edit. Paths appended at
  // the end need no notice.
  void NoteChangingPath(std::int32_t index);
  void NoteChangingCurrentPath();
  // Removes the paths at the given indices (ascending, valid) as a step of
  // its own or as part of the open edit. The current path index keeps
  // naming the same path, or becomes the number of paths when that one goes.
  void RemovePaths(std::span<const std::int32_t> indices);

  // Selections, like the paths, change only within edits (every gesture of
  // the canvas is one), so that the document knows which paths hold one
  // without looking at every path: undo and redo then cost what the step
  // holds, not what the drawing holds. These two are for the steps and the
  // edits that replace the selection as a whole.
  void ClearSelection();
  void SetSelection(const CDrawingSelection& selection);

  // Takes a step of another kind (one that is not a change of the paths),
  // already applied to the document, as the next step of the history.
  void AddStep(std::unique_ptr<CEditStep> step);

  const CEditHistory& History() const { return m_history; }
  // Undo and redo do nothing while an edit is open.
  bool CanUndo() const;
  bool CanRedo() const;

  bool OnNewDocument() override;
  // Replaces the drawing with the file's, as a new document would start:
  // current path none, select tool, unmodified, named after the file. A file
  // that cannot be read or is not a valid drawing changes nothing at all.
  // The caller gives the views their initial update, as after a new document.
  FileResult OnOpenDocument(const std::string& pathName);
  // Writes the drawing to the file atomically; on success the document takes
  // the file's name and is unmodified, on failure nothing changes here and
  // the old file, if any, is intact.
  FileResult OnSaveDocument(const std::string& pathName);

  // 0 <= m_currentPath < number of paths.
  bool HasCurrentPath() const;
  std::int32_t PathCount() const { return static_cast<std::int32_t>(m_paths.size()); }

  void OnToolSelect();
  void OnToolDirectSelect();
  void OnToolRangeSelect();
  void OnToolPen();
  void OnToolAddAnchor();
  void OnToolDeleteAnchor();
  void OnControlPlay();
  void OnEditUndo();
  void OnEditRedo();

  void OnUpdateToolSelect(CCmdUI* ui);
  void OnUpdateToolDirectSelect(CCmdUI* ui);
  void OnUpdateToolRangeSelect(CCmdUI* ui);
  void OnUpdateToolPen(CCmdUI* ui);
  void OnUpdateToolAddAnchor(CCmdUI* ui);
  void OnUpdateToolDeleteAnchor(CCmdUI* ui);
  void OnUpdateEditUndo(CCmdUI* ui);
  void OnUpdateEditRedo(CCmdUI* ui);

  std::vector<CBezierPath> m_paths;
  // -1: none. count or more: none, and the pen's next click appends a path,
  // which this unchanged index then designates.
  std::int32_t m_currentPath = -1;
  ToolMode m_tool = TOOL_SELECT;

 protected:
  std::span<const CommandEntry> GetCommandMap() const override;

 private:
  void ChooseTool(ToolMode tool);
  void ShowTool(CCmdUI* ui, ToolMode tool) const;
  // After the history moved: modified unless back at the saved position,
  // and every view shows the drawing anew.
  void HistoryMoved();
  void ForgetHistory();

  CEditHistory m_history;
  std::unique_ptr<CPathsEditRecorder> m_recorder;
  int m_editDepth = 0;
  // Ascending indices of the paths that hold a selection, as of the last
  // edit's start or end, or the last undo or redo.
  std::vector<std::int32_t> m_selectionHolders;
  // An edit that ends without a step leaves the flag as it found it, even
  // when a tool marked the drawing modified on the way.
  bool m_modifiedAtBegin = false;
};
