#include "model/CNimloStudioDoc.h"

#include <array>
#include <filesystem>

#include "model/CDrawingFile.h"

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
  // One pass removes the same paths as restarting after each removal would.
  const auto removed = std::erase_if(m_paths, [](CBezierPath& path) { return path.CollapseIfSinglePoint(); });
  if (removed == 0) return;
  m_currentPath = PathCount();
  SetModifiedFlag();
}

bool CNimloStudioDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return false;
  m_paths.clear();
  m_currentPath = -1;
  m_tool = TOOL_SELECT;
  return true;
}

FileResult CNimloStudioDoc::OnOpenDocument(const std::string& pathName) {
  std::vector<CBezierPath> paths;
  const FileResult result = CDrawingFile::Load(pathName, paths);
  if (!result.Ok()) return result;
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
  PruneCollapsedPaths();
  m_tool = TOOL_PEN;
  m_currentPath = PathCount();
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
  };
  return map;
}
