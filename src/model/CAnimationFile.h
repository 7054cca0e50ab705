#pragma once

#include <filesystem>

#include "model/CAnimation.h"
#include "model/FileResult.h"

// An animation on disk: a .nmlf file of either version (CAnimationFormat),
// read whole and checked before anything is handed back, written atomically
// as version 2.
class CAnimationFile {
 public:
  // animation is replaced only when the whole file is read and valid.
  static FileResult Load(const std::filesystem::path& path, CAnimation& animation);
  // On failure the file at path, if any, is left as it was.
  static FileResult Save(const std::filesystem::path& path, const CAnimation& animation);
};
