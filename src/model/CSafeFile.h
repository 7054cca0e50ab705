#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "model/FileResult.h"

// Whole-file reading and writing that never leaves a file half written.
class CSafeFile {
 public:
  // The steps of a save, in order, as a fault hook sees them.
  enum class WriteStep {
    OpenUnnamed,  // the new file without a name, in the target's folder
    CreateNamed,  // a named new file, where the file system has no unnamed ones
    Write,
    Sync,
    Link,  // naming the unnamed file just before it takes the target's place
    Close,
    Rename,
  };
  // Called before each step; answers an errno value to make that step fail
  // as if the system had refused it, or 0 to let it run. For tests.
  using FaultHook = std::function<int(WriteStep)>;

  // Reads a regular file of at most maxBytes into text. Folders, devices and
  // pipes are refused without being read (and without blocking on a pipe).
  // text is set only on success.
  static FileResult ReadAll(const std::filesystem::path& path, std::int64_t maxBytes, std::string& text);

  // Replaces the file at path with data atomically: the data goes to a new
  // file in the same folder, is flushed to the disk and then renamed over the
  // target. On any failure the new file is removed and the old one, if any,
  // is untouched. Where the file system allows, the new file has no name
  // until just before the rename, so a process killed while writing leaves
  // nothing behind.
  //
  // A symbolic link is followed, so its target gets the data and the link
  // stays, also when the target does not exist yet (its folder must). A file
  // without write permission is refused, whoever the process runs as; an
  // existing file keeps its permission bits and, where the process may set
  // them, its owner and group.
  static FileResult WriteAtomically(const std::filesystem::path& path, std::string_view data,
                                    const FaultHook& fault = {});
};
