#pragma once

#include <sys/types.h>

#include <filesystem>

#include "model/FileResult.h"

// What stands under a name that a file is about to be written to, asked
// before anything is written. A drawing's save and every export ask alike:
// the name's symbolic links are followed to the file that would take the
// data, and only nothing at all or a regular file that may be written can
// be replaced. Folders, pipes, devices and sockets are never replaced by a
// file, and a file whose owner took away every write bit stays as it is.
namespace write_target {

enum class Kind { None, File, Folder, Pipe, Device, Socket };

struct Target {
  // The name with its links followed; empty when they could not be.
  std::filesystem::path path;
  Kind kind = Kind::None;
  // Of the file there, when kind is not None.
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
  dev_t device = 0;
  ino_t inode = 0;
  // Why it may not be written: NotAFile (kind says what it is instead),
  // WriteProtected, LinkTargetFolderMissing, or CannotWrite with the
  // system's reason when the links lead nowhere. Ok otherwise.
  FileResult problem;
};

Target Inspect(const std::filesystem::path& name);

// Whether other is the very file the target names: the same device and
// inode, other's links followed too. Never for a target that does not exist.
bool IsSameFile(const Target& target, const std::filesystem::path& other);

}  // namespace write_target
