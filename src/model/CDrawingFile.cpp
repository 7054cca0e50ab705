/*
 * Joins the text conversion of CDrawingFormat to the file access of CSafeFile and passes the first
 * failure of either on unchanged.
 */
#include "model/CDrawingFile.h"

#include <string>

#include "model/CDrawingFormat.h"
#include "model/CSafeFile.h"

FileResult CDrawingFile::Load(const std::filesystem::path& path, std::vector<CBezierPath>& paths) {
  std::string text;
  const FileResult read = CSafeFile::ReadAll(path, CDrawingFormat::kMaxFileBytes, text);
  if (!read.Ok()) return read;
  return CDrawingFormat::Parse(text, paths);
}

FileResult CDrawingFile::Save(const std::filesystem::path& path, const std::vector<CBezierPath>& paths) {
  std::string text;
  const FileResult formatted = CDrawingFormat::Format(paths, text);
  if (!formatted.Ok()) return formatted;
  // Reached only with a complete text, so a drawing that Format refuses never touches the disk.
  return CSafeFile::WriteAtomically(path, text);
}
