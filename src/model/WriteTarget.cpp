#include "model/WriteTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace write_target {
namespace {

constexpr int kMaxLinkHops = 40;  // as the system itself follows at most

// Follows symbolic links to the file that a write really replaces, so that
// the links stay and the last one's target gets the data. A link whose
// target is missing leads to that missing name, which the write creates.
FileResult ResolveLinks(const std::filesystem::path& name, std::filesystem::path& target) {
  std::filesystem::path current = name;
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      target = current;
      return {};
    }
    std::error_code ec;
    const std::filesystem::path next = std::filesystem::read_symlink(current, ec);
    if (ec) return FileResult::SystemFailure(FileError::CannotWrite, ec.value());
    current = next.is_absolute() ? next : current.parent_path() / next;
  }
  return FileResult::SystemFailure(FileError::CannotWrite, ELOOP);
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

bool IsFolder(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Write permission judged by the bits as well as by the system: the system
// lets a privileged process write anything, but a file whose owner took away
// every write bit is meant to stay as it is.
bool IsWriteProtected(const std::filesystem::path& file, mode_t mode) {
  if ((mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0) return false;
  return errno == EACCES || errno == EROFS;
}

Kind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return Kind::File;
  if (S_ISDIR(mode)) return Kind::Folder;
  if (S_ISFIFO(mode)) return Kind::Pipe;
  if (S_ISSOCK(mode)) return Kind::Socket;
  // Character and block devices, and whatever else a file system may hold.
  return Kind::Device;
}

}  // namespace

Target Inspect(const std::filesystem::path& name) {
  Target target;
  if (FileResult resolved = ResolveLinks(name, target.path); !resolved.Ok()) {
    target.path.clear();
    target.problem = resolved;
    return target;
  }
  struct stat info {};
  if (::stat(target.path.c_str(), &info) != 0) {
    // Nothing there yet: a new file, when a link's target has its folder.
    if (target.path != name && !IsFolder(FolderOf(target.path)))
      target.problem = FileResult::Failure(FileError::LinkTargetFolderMissing);
    return target;
  }
  target.kind = KindOf(info.st_mode);
  target.mode = info.st_mode;
  target.owner = info.st_uid;
  target.group = info.st_gid;
  target.device = info.st_dev;
  target.inode = info.st_ino;
  if (target.kind != Kind::File) {
    target.problem = FileResult::Failure(FileError::NotAFile);
  } else if (IsWriteProtected(target.path, info.st_mode)) {
    target.problem = FileResult::Failure(FileError::WriteProtected);
  }
  return target;
}

bool IsSameFile(const Target& target, const std::filesystem::path& other) {
  if (target.kind == Kind::None || other.empty()) return false;
  struct stat info {};
  return ::stat(other.c_str(), &info) == 0 && info.st_dev == target.device && info.st_ino == target.inode;
}

}  // namespace write_target
