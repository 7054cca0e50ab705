#include "model/CSafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>

#include "model/WriteTarget.h"

namespace {

constexpr int kTemporaryNameAttempts = 100;
constexpr mode_t kNewFileMode = 0666;  // narrowed by the user's umask
constexpr std::size_t kReadChunk = 64 * 1024;

// Owns a file descriptor; closing it reports nothing, for the paths where an
// error has already been decided.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : m_fd(fd) {}
  ~FileDescriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const { return m_fd; }
  bool IsOpen() const { return m_fd >= 0; }
  // Closes now and answers the system's errno, 0 on success.
  int Close() {
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int m_fd;
};

int OpenForReading(const std::filesystem::path& path) {
  int fd = -1;
  do {
    // Non-blocking so that opening a pipe cannot hang before it is refused.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

FileResult ReadRegularFile(int fd, std::int64_t maxBytes, std::string& text) {
  std::string data;
  std::string chunk(kReadChunk, '\0');
  for (;;) {
    const ssize_t got = ::read(fd, chunk.data(), chunk.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return FileResult::SystemFailure(FileError::CannotRead, errno);
    if (got == 0) break;
    data.append(chunk.data(), static_cast<std::size_t>(got));
    // The file may have grown since it was measured.
    if (static_cast<std::int64_t>(data.size()) > maxBytes)
      return FileResult::Failure(FileError::TooLarge, 0, static_cast<std::int64_t>(data.size()));
  }
  text = std::move(data);
  return {};
}

std::filesystem::path FolderOf(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

std::filesystem::path TemporaryName(const std::filesystem::path& target, std::mt19937& random) {
  // Built by appending: GCC 12 misreads the chain of string + as overlapping copies.
  std::string name = ".";
  name += target.filename().string();
  name += '.';
  name += std::to_string(random());
  name += ".tmp";
  return FolderOf(target) / name;
}

// What a save needs to know of the file it replaces.
struct OldFile {
  bool exists = false;
  mode_t mode = 0;
  uid_t owner = 0;
  gid_t group = 0;
};

// Runs the fault hook for a step; true when the step is to fail, with errno set.
bool Injected(const CSafeFile::FaultHook& fault, CSafeFile::WriteStep step) {
  if (!fault) return false;
  const int error = fault(step);
  if (error == 0) return false;
  errno = error;
  return true;
}

FileResult WriteAll(int fd, std::string_view data, const CSafeFile::FaultHook& fault) {
  if (Injected(fault, CSafeFile::WriteStep::Write)) return FileResult::SystemFailure(FileError::CannotWrite, errno);
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return FileResult::SystemFailure(FileError::CannotWrite, errno);
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

int SyncDescriptor(int fd) {
  int rc = 0;
  do {
    rc = ::fsync(fd);
  } while (rc != 0 && errno == EINTR);
  return rc == 0 ? 0 : errno;
}

// Makes the rename itself durable. Some file systems cannot sync a folder;
// the new file is in place either way, so this is best effort.
void SyncFolder(const std::filesystem::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.IsOpen()) SyncDescriptor(fd.Get());
}

// Gives the new file the old one's owner, group and permission bits. Best
// effort: only a privileged process may give a file away, a member of the
// old group may still keep the group, and the save is wanted either way.
// The owner goes first, since changing it clears set-id bits.
void TakeOverAttributes(int fd, const OldFile& old) {
  if (!old.exists) return;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && (info.st_uid != old.owner || info.st_gid != old.group)) {
    if (::fchown(fd, old.owner, old.group) != 0) (void)::fchown(fd, static_cast<uid_t>(-1), old.group);
  }
  (void)::fchmod(fd, old.mode);
}

// Writes data into the fresh file fd and flushes it; answers the failure.
FileResult FillTemporary(int fd, std::string_view data, const OldFile& old, const CSafeFile::FaultHook& fault) {
  TakeOverAttributes(fd, old);
  FileResult result = WriteAll(fd, data, fault);
  if (!result.Ok()) return result;
  if (Injected(fault, CSafeFile::WriteStep::Sync)) return FileResult::SystemFailure(FileError::CannotWrite, errno);
  if (const int error = SyncDescriptor(fd); error != 0) return FileResult::SystemFailure(FileError::CannotWrite, error);
  return {};
}

FileResult CloseTemporary(FileDescriptor& file, const CSafeFile::FaultHook& fault) {
  if (Injected(fault, CSafeFile::WriteStep::Close)) return FileResult::SystemFailure(FileError::CannotWrite, errno);
  if (const int error = file.Close(); error != 0) return FileResult::SystemFailure(FileError::CannotWrite, error);
  return {};
}

// Puts the finished, named new file in the target's place, or removes it.
FileResult Replace(const std::filesystem::path& temporary, const std::filesystem::path& target,
                   const CSafeFile::FaultHook& fault) {
  if (Injected(fault, CSafeFile::WriteStep::Rename) || ::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    return FileResult::SystemFailure(FileError::CannotReplace, error);
  }
  SyncFolder(FolderOf(target));
  return {};
}

// Gives the unnamed file fd a free temporary name beside the target. The
// link through /proc works for any process; the empty-path form needs
// privilege but no /proc.
bool LinkUnnamed(int fd, const std::filesystem::path& target, std::filesystem::path& temporary,
                 const CSafeFile::FaultHook& fault) {
  if (Injected(fault, CSafeFile::WriteStep::Link)) return false;
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    temporary = TemporaryName(target, random);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno == EEXIST) continue;
    if (::linkat(fd, "", AT_FDCWD, temporary.c_str(), AT_EMPTY_PATH) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

enum class UnnamedOutcome { Done, Unsupported };

// The save through a file that has no name while it is written, so that a
// crash at any moment before the rename leaves nothing behind. Unsupported
// when the file system cannot make or name such a file; the caller then
// saves the ordinary way.
UnnamedOutcome WriteUnnamed(const std::filesystem::path& target, std::string_view data, const OldFile& old,
                            const CSafeFile::FaultHook& fault, FileResult& result) {
  if (Injected(fault, CSafeFile::WriteStep::OpenUnnamed)) return UnnamedOutcome::Unsupported;
  FileDescriptor file(::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode));
  if (!file.IsOpen()) return UnnamedOutcome::Unsupported;
  result = FillTemporary(file.Get(), data, old, fault);
  if (!result.Ok()) return UnnamedOutcome::Done;
  std::filesystem::path temporary;
  if (!LinkUnnamed(file.Get(), target, temporary, fault)) return UnnamedOutcome::Unsupported;
  result = CloseTemporary(file, fault);
  if (!result.Ok()) {
    ::unlink(temporary.c_str());
    return UnnamedOutcome::Done;
  }
  result = Replace(temporary, target, fault);
  return UnnamedOutcome::Done;
}

// The ordinary save through a named hidden file beside the target.
FileResult WriteNamed(const std::filesystem::path& target, std::string_view data, const OldFile& old,
                      const CSafeFile::FaultHook& fault) {
  if (Injected(fault, CSafeFile::WriteStep::CreateNamed))
    return FileResult::SystemFailure(FileError::CannotWrite, errno);
  std::random_device seed;
  std::mt19937 random(seed());
  std::filesystem::path temporary;
  int fd = -1;
  for (int attempt = 0; attempt < kTemporaryNameAttempts && fd < 0; ++attempt) {
    temporary = TemporaryName(target, random);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kNewFileMode);
    if (fd < 0 && errno != EEXIST && errno != EINTR) break;
  }
  if (fd < 0) return FileResult::SystemFailure(FileError::CannotWrite, errno);

  FileDescriptor file(fd);
  FileResult result = FillTemporary(file.Get(), data, old, fault);
  if (result.Ok()) result = CloseTemporary(file, fault);
  if (!result.Ok()) {
    // Close before removing; the descriptor may still be open after a failed write.
    if (file.IsOpen()) file.Close();
    ::unlink(temporary.c_str());
    return result;
  }
  return Replace(temporary, target, fault);
}

}  // namespace

FileResult CSafeFile::ReadAll(const std::filesystem::path& path, std::int64_t maxBytes, std::string& text) {
  if (path.empty()) return FileResult::Failure(FileError::NotFound);
  FileDescriptor fd(OpenForReading(path));
  if (!fd.IsOpen()) {
    const int error = errno;
    const bool missing = error == ENOENT || error == ENOTDIR;
    return FileResult::SystemFailure(missing ? FileError::NotFound : FileError::CannotOpen, error);
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) return FileResult::SystemFailure(FileError::CannotOpen, errno);
  if (!S_ISREG(info.st_mode)) return FileResult::Failure(FileError::NotAFile);
  if (info.st_size > maxBytes) return FileResult::Failure(FileError::TooLarge, 0, info.st_size);
  // Regular files never block; reads go back to the ordinary blocking kind.
  const int flags = ::fcntl(fd.Get(), F_GETFL);
  if (flags >= 0) ::fcntl(fd.Get(), F_SETFL, flags & ~O_NONBLOCK);
  return ReadRegularFile(fd.Get(), maxBytes, text);
}

FileResult CSafeFile::WriteAtomically(const std::filesystem::path& path, std::string_view data,
                                      const FaultHook& fault) {
  if (path.empty() || !path.has_filename()) return FileResult::SystemFailure(FileError::CannotWrite, ENOENT);
  // Links followed, and refused unless nothing or a writable regular file is there.
  const write_target::Target target = write_target::Inspect(path);
  if (!target.problem.Ok()) return target.problem;
  OldFile old;
  if (target.kind == write_target::Kind::File)
    old = OldFile{true, static_cast<mode_t>(target.mode & 07777), target.owner, target.group};

  FileResult result;
  if (WriteUnnamed(target.path, data, old, fault, result) == UnnamedOutcome::Done) return result;
  return WriteNamed(target.path, data, old, fault);
}
