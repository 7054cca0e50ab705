#pragma once

#include <filesystem>
#include <vector>

#include "model/CBezierPath.h"
#include "model/FileResult.h"

// A drawing on disk: a .nmlf file in the text form of CDrawingFormat, read
// whole and checked before anything is handed back, written atomically.
class CDrawingFile {
 public:
  // paths is replaced only when the whole file is read and valid.
  static FileResult Load(const std::filesystem::path& path, std::vector<CBezierPath>& paths);
  // On failure the file at path, if any, is left as it was.
  static FileResult Save(const std::filesystem::path& path, const std::vector<CBezierPath>& paths);
};
