/*
 * Loads and saves an animation by joining CSafeFile, which moves the bytes, with CAnimationFormat,
 * which converts the text.
 */
#include "model/CAnimationFile.h"

#include <string>

#include "model/CAnimationFormat.h"
#include "model/CDrawingFormat.h"
#include "model/CSafeFile.h"

FileResult CAnimationFile::Load(const std::filesystem::path& path, CAnimation& animation) {
  std::string text;
  const FileResult read = CSafeFile::ReadAll(path, CDrawingFormat::kMaxFileBytes, text);
  if (!read.Ok()) return read;
  return CAnimationFormat::Parse(text, animation);
}

FileResult CAnimationFile::Save(const std::filesystem::path& path, const CAnimation& animation) {
  std::string text;
  // Formatting comes first, so an animation that cannot be stored is refused before the disk is
  // touched.
  const FileResult formatted = CAnimationFormat::Format(animation, text);
  if (!formatted.Ok()) return formatted;
  return CSafeFile::WriteAtomically(path, text);
}
