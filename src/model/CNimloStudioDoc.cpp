#include "model/CNimloStudioDoc.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "model/CDrawingFile.h"
#include "model/PathListEdits.h"

namespace {

// The name a document keeps for its file: absolute, so that it still names
// the same file for a later save or the recent-file list.
std::string DocumentPathName(const std::string& pathName) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(pathName, ec);
  return ec ? pathName : absolute.lexically_normal().string();
}

}  // namespace

void CNimloStudioDoc::PruneCollapsedPaths() {
  // One pass finds the same paths as restarting after each removal would.
  std::vector<std::int32_t> collapsed;
  std::int32_t index = 0;
  for (const CBezierPath& path : m_paths) {
    if (path.m_points.size() == 1) collapsed.push_back(index);
    ++index;
  }
  if (collapsed.empty()) return;
  BeginEdit();
  RemovePaths(collapsed);
  m_currentPath = PathCount();
  SetModifiedFlag();
  EndEdit();
}

void CNimloStudioDoc::BeginEdit() {
  if (m_editDepth++ > 0) return;
  CDrawingSelection selection = CDrawingSelection::Capture(m_paths);
  m_selectionHolders = selection.Holders();
  m_recorder = std::make_unique<CPathsEditRecorder>(m_paths, m_currentPath, std::move(selection));
  m_modifiedAtBegin = IsModified();
}

void CNimloStudioDoc::EndEdit() {
  if (m_editDepth == 0 || --m_editDepth > 0) return;
  CDrawingSelection selection = CDrawingSelection::Capture(m_paths);
  m_selectionHolders = selection.Holders();
  std::unique_ptr<CPathsEditStep> step = m_recorder->Finish(m_paths, m_currentPath, std::move(selection));
  m_recorder.reset();
  if (!step) {
    SetModifiedFlag(m_modifiedAtBegin);
    return;
  }
  AddStep(std::move(step));
}

void CNimloStudioDoc::NoteChangingPath(std::int32_t index) {
  if (m_recorder) m_recorder->WillChange(m_paths, index);
}

void CNimloStudioDoc::NoteChangingCurrentPath() { NoteChangingPath(m_currentPath); }

void CNimloStudioDoc::RemovePaths(std::span<const std::int32_t> indices) {
  if (indices.empty()) return;
  BeginEdit();
  m_recorder->WillRemove(m_paths, indices);
  if (HasCurrentPath()) {
    const auto below = std::lower_bound(indices.begin(), indices.end(), m_currentPath);
    const bool removed = below != indices.end() && *below == m_currentPath;
    m_currentPath = removed ? PathCount() - static_cast<std::int32_t>(indices.size())
                            : m_currentPath - static_cast<std::int32_t>(below - indices.begin());
  }
  path_list::EraseAt(m_paths, indices);
  SetModifiedFlag();
  EndEdit();
}

void CNimloStudioDoc::AddStep(std::unique_ptr<CEditStep> step) {
  if (!step) return;
  m_history.Push(std::move(step));
  SetModifiedFlag(m_history.IsModified());
}

void CNimloStudioDoc::ClearSelection() {
  for (const std::int32_t index : m_selectionHolders) {
    if (index >= 0 && index < PathCount()) m_paths[static_cast<std::size_t>(index)].m_selected.clear();
  }
  m_selectionHolders.clear();
}

void CNimloStudioDoc::SetSelection(const CDrawingSelection& selection) {
  ClearSelection();
  selection.ApplyTo(m_paths);
  m_selectionHolders = selection.Holders();
}

bool CNimloStudioDoc::CanUndo() const { return !IsEditOpen() && m_history.CanUndo(); }
bool CNimloStudioDoc::CanRedo() const { return !IsEditOpen() && m_history.CanRedo(); }

void CNimloStudioDoc::OnEditUndo() {
  if (!CanUndo()) return;
  m_history.Undo(*this);
  HistoryMoved();
}

void CNimloStudioDoc::OnEditRedo() {
  if (!CanRedo()) return;
  m_history.Redo(*this);
  HistoryMoved();
}

void CNimloStudioDoc::OnUpdateEditUndo(CCmdUI* ui) { ui->Enable(CanUndo()); }
void CNimloStudioDoc::OnUpdateEditRedo(CCmdUI* ui) { ui->Enable(CanRedo()); }

void CNimloStudioDoc::HistoryMoved() {
  SetModifiedFlag(m_history.IsModified());
  UpdateAllViews(nullptr, kHintDrawingChanged, nullptr);
}

void CNimloStudioDoc::ForgetHistory() {
  m_recorder.reset();
  m_selectionHolders.clear();
  m_editDepth = 0;
  m_history.Clear();
}

bool CNimloStudioDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return false;
  ForgetHistory();
  m_paths.clear();
  m_currentPath = -1;
  m_tool = TOOL_SELECT;
  return true;
}

FileResult CNimloStudioDoc::OnOpenDocument(const std::string& pathName) {
  std::vector<CBezierPath> paths;
  const FileResult result = CDrawingFile::Load(pathName, paths);
  if (!result.Ok()) return result;
  ForgetHistory();
  m_paths = std::move(paths);
  m_currentPath = -1;
  m_tool = TOOL_SELECT;
  SetPathName(DocumentPathName(pathName));
  SetModifiedFlag(false);
  return result;
}

FileResult CNimloStudioDoc::OnSaveDocument(const std::string& pathName) {
  const FileResult result = CDrawingFile::Save(pathName, m_paths);
  if (!result.Ok()) return result;
  SetPathName(DocumentPathName(pathName));
  m_history.MarkSaved();
  SetModifiedFlag(false);
  return result;
}

bool CNimloStudioDoc::HasCurrentPath() const { return m_currentPath >= 0 && m_currentPath < PathCount(); }

void CNimloStudioDoc::ChooseTool(ToolMode tool) {
  PruneCollapsedPaths();
  m_tool = tool;
  UpdateAllViews(nullptr, 0, nullptr);
}

void CNimloStudioDoc::OnToolSelect() { ChooseTool(TOOL_SELECT); }
void CNimloStudioDoc::OnToolDirectSelect() { ChooseTool(TOOL_DIRECT_SELECT); }
void CNimloStudioDoc::OnToolRangeSelect() { ChooseTool(TOOL_RANGE_SELECT); }
void CNimloStudioDoc::OnToolAddAnchor() { ChooseTool(TOOL_ADD_ANCHOR); }
void CNimloStudioDoc::OnToolDeleteAnchor() { ChooseTool(TOOL_DELETE_ANCHOR); }

void CNimloStudioDoc::OnToolPen() {
  // The pen's new current index is part of the prune's step, so that redo
  // leaves the pen ready to start a path as the command did.
  BeginEdit();
  PruneCollapsedPaths();
  m_tool = TOOL_PEN;
  m_currentPath = PathCount();
  EndEdit();
  UpdateAllViews(nullptr, 0, nullptr);
}

void CNimloStudioDoc::OnControlPlay() {
  PruneCollapsedPaths();
  UpdateAllViews(nullptr, 0, nullptr);
}

void CNimloStudioDoc::ShowTool(CCmdUI* ui, ToolMode tool) const { ui->SetCheck(m_tool == tool ? 1 : 0); }

void CNimloStudioDoc::OnUpdateToolSelect(CCmdUI* ui) { ShowTool(ui, TOOL_SELECT); }
void CNimloStudioDoc::OnUpdateToolDirectSelect(CCmdUI* ui) { ShowTool(ui, TOOL_DIRECT_SELECT); }
void CNimloStudioDoc::OnUpdateToolRangeSelect(CCmdUI* ui) { ShowTool(ui, TOOL_RANGE_SELECT); }
void CNimloStudioDoc::OnUpdateToolPen(CCmdUI* ui) { ShowTool(ui, TOOL_PEN); }
void CNimloStudioDoc::OnUpdateToolAddAnchor(CCmdUI* ui) { ShowTool(ui, TOOL_ADD_ANCHOR); }
void CNimloStudioDoc::OnUpdateToolDeleteAnchor(CCmdUI* ui) { ShowTool(ui, TOOL_DELETE_ANCHOR); }

std::span<const CommandEntry> CNimloStudioDoc::GetCommandMap() const {
  using D = CNimloStudioDoc;
  static constexpr std::array map{
      OnCommand<ID_TOOL_SELECT, &D::OnToolSelect, &D::OnUpdateToolSelect>(),
      OnCommand<ID_TOOL_DIRECT_SELECT, &D::OnToolDirectSelect, &D::OnUpdateToolDirectSelect>(),
      OnCommand<ID_TOOL_RANGE_SELECT, &D::OnToolRangeSelect, &D::OnUpdateToolRangeSelect>(),
      OnCommand<ID_TOOL_PEN, &D::OnToolPen, &D::OnUpdateToolPen>(),
      OnCommand<ID_TOOL_ADD_ANCHOR, &D::OnToolAddAnchor, &D::OnUpdateToolAddAnchor>(),
      OnCommand<ID_TOOL_DELETE_ANCHOR, &D::OnToolDeleteAnchor, &D::OnUpdateToolDeleteAnchor>(),
      OnCommand<ID_CONTROL_PLAY, &D::OnControlPlay>(),
      OnCommand<ID_EDIT_UNDO, &D::OnEditUndo, &D::OnUpdateEditUndo>(),
      OnCommand<ID_EDIT_REDO, &D::OnEditRedo, &D::OnUpdateEditRedo>(),
  };
  return map;
}
