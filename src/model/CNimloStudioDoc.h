#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/CDocument.h"
#include "model/CBezierPath.h"
#include "model/FileResult.h"
#include "model/ToolMode.h"

// The drawing: its paths in creation order (later paths lie on top), the tool
// in use and the current path. The canvas reads and edits these directly.
class CNimloStudioDoc : public CDocument {
 public:
  CNimloStudioDoc() = default;

  // Removes every path of one point. When any goes, the current path index
  // becomes the number of paths left, so the pen's next click starts afresh,
  // and the document counts as modified.
  void PruneCollapsedPaths();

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

  void OnUpdateToolSelect(CCmdUI* ui);
  void OnUpdateToolDirectSelect(CCmdUI* ui);
  void OnUpdateToolRangeSelect(CCmdUI* ui);
  void OnUpdateToolPen(CCmdUI* ui);
  void OnUpdateToolAddAnchor(CCmdUI* ui);
  void OnUpdateToolDeleteAnchor(CCmdUI* ui);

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
};
