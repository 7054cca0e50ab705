#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "model/FileResult.h"

// Whole-file reading and writing that never leaves a file half written.
class CSafeFile {
 public:
  // Reads a regular file of at most maxBytes into text. Folders, devices and
  // pipes are refused without being read (and without blocking on a pipe).
  // text is set only on success.
  static FileResult ReadAll(const std::filesystem::path& path, std::int64_t maxBytes, std::string& text);

  // Replaces the file at path with data atomically: the data goes to a new
  // file in the same folder, is flushed to the disk and then renamed over the
  // target. On any failure the new file is removed and the old one, if any,
  // is untouched. A symbolic link is followed, so its target gets the data
  // and the link stays; an existing file keeps its permission bits.
  static FileResult WriteAtomically(const std::filesystem::path& path, std::string_view data);
};
