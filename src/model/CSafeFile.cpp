#include "model/CSafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <utility>

#include "model/WriteTarget.h"

namespace {

constexpr int kTemporaryNameAttempts = 100;
constexpr mode_t kNewFileMode = 0666;  // narrowed by the user's umask
constexpr std::size_t kReadChunk = 64 * 1024;

// Owns a file descriptor; closing it reports nothing, for the paths where an
// error has already been decided.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : m_fd(fd) {}
  ~FileDescriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  FileDescriptor(FileDescriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
  FileDescriptor& operator=(FileDescriptor&&) = delete;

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

// The endings of temporary names: a save's file lives there only while it is
// written; a file that waits for others to take their names with it is "part"
// of an output.
constexpr std::string_view kSaveEnding = ".tmp";
constexpr std::string_view kWaitingEnding = ".part";

std::filesystem::path TemporaryName(const std::filesystem::path& target, std::string_view ending,
                                    std::mt19937& random) {
  // Built by appending: GCC 12 misreads the chain of string + as overlapping copies.
  std::string name = ".";
  name += target.filename().string();
  name += '.';
  name += std::to_string(random());
  name += ending;
  return FolderOf(target) / name;
}

// Tries hidden names beside target until make takes one. make answers 0, or
// the errno value with which it was refused; a name already taken (or an
// interrupted call) moves on to the next one. Answers 0 with temporary the
// name taken, or the last errno value.
int TakeTemporaryName(const std::filesystem::path& target, std::string_view ending,
                      const std::function<int(const std::filesystem::path&)>& make, std::filesystem::path& temporary) {
  std::random_device seed;
  std::mt19937 random(seed());
  int error = EEXIST;
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    temporary = TemporaryName(target, ending, random);
    error = make(temporary);
    if (error != EEXIST && error != EINTR) return error;
  }
  return error;
}

// A new, empty file under a free hidden name beside target; not open on
// failure, with errno set.
FileDescriptor CreateTemporary(const std::filesystem::path& target, std::string_view ending,
                               std::filesystem::path& temporary) {
  int fd = -1;
  const int error = TakeTemporaryName(
      target, ending,
      [&fd](const std::filesystem::path& name) {
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kNewFileMode);
        return fd >= 0 ? 0 : errno;
      },
      temporary);
  errno = error;
  return FileDescriptor(fd);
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

int SyncDescriptor(int fd) {
  int rc = 0;
  do {
    rc = ::fsync(fd);
  } while (rc != 0 && errno == EINTR);
  return rc == 0 ? 0 : errno;
}

// Runs the writer on the fresh file fd and flushes what it wrote.
FileResult Fill(int fd, const CSafeFile::Writer& writer, const CSafeFile::FaultHook& fault) {
  if (Injected(fault, CSafeFile::WriteStep::Write)) return FileResult::SystemFailure(FileError::CannotWrite, errno);
  if (const int error = writer(fd); error != 0) return FileResult::SystemFailure(FileError::CannotWrite, error);
  if (Injected(fault, CSafeFile::WriteStep::Sync)) return FileResult::SystemFailure(FileError::CannotWrite, errno);
  if (const int error = SyncDescriptor(fd); error != 0) return FileResult::SystemFailure(FileError::CannotWrite, error);
  return {};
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

// Fills the fresh file fd through the writer and flushes it; answers the failure.
FileResult FillTemporary(int fd, const CSafeFile::Writer& writer, const OldFile& old,
                         const CSafeFile::FaultHook& fault) {
  TakeOverAttributes(fd, old);
  return Fill(fd, writer, fault);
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
  const auto link = [&self, fd](const std::filesystem::path& name) {
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
    if (errno == EEXIST) return EEXIST;
    return ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
  };
  return TakeTemporaryName(target, kSaveEnding, link, temporary) == 0;
}

enum class UnnamedOutcome { Done, Unsupported };

// The save through a file that has no name while it is written, so that a
// crash at any moment before the rename leaves nothing behind. Unsupported
// when the file system cannot make or name such a file; the caller then
// saves the ordinary way.
UnnamedOutcome WriteUnnamed(const std::filesystem::path& target, const CSafeFile::Writer& writer, const OldFile& old,
                            const CSafeFile::FaultHook& fault, FileResult& result) {
  if (Injected(fault, CSafeFile::WriteStep::OpenUnnamed)) return UnnamedOutcome::Unsupported;
  FileDescriptor file(::open(FolderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode));
  if (!file.IsOpen()) return UnnamedOutcome::Unsupported;
  result = FillTemporary(file.Get(), writer, old, fault);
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
FileResult WriteNamed(const std::filesystem::path& target, const CSafeFile::Writer& writer, const OldFile& old,
                      const CSafeFile::FaultHook& fault) {
  if (Injected(fault, CSafeFile::WriteStep::CreateNamed))
    return FileResult::SystemFailure(FileError::CannotWrite, errno);
  std::filesystem::path temporary;
  FileDescriptor file = CreateTemporary(target, kSaveEnding, temporary);
  if (!file.IsOpen()) return FileResult::SystemFailure(FileError::CannotWrite, errno);

  FileResult result = FillTemporary(file.Get(), writer, old, fault);
  if (result.Ok()) result = CloseTemporary(file, fault);
  if (!result.Ok()) {
    // Close before removing; the descriptor may still be open after a failed write.
    if (file.IsOpen()) file.Close();
    ::unlink(temporary.c_str());
    return result;
  }
  return Replace(temporary, target, fault);
}

int WriteBytes(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(fd, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

bool IsRegularFile(const std::filesystem::path& path, struct stat& info) {
  return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

CSafeFile::Writer CSafeFile::BytesWriter(std::string_view data) {
  return [data](int fd) { return WriteBytes(fd, data); };
}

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

FileResult CSafeFile::WriteAtomically(const std::filesystem::path& path, const Writer& writer, const FaultHook& fault) {
  if (path.empty() || !path.has_filename()) return FileResult::SystemFailure(FileError::CannotWrite, ENOENT);
  // Links followed, and refused unless nothing or a writable regular file is there.
  const write_target::Target target = write_target::Inspect(path);
  if (!target.problem.Ok()) return target.problem;
  OldFile old;
  if (target.kind == write_target::Kind::File)
    old = OldFile{true, static_cast<mode_t>(target.mode & 07777), target.owner, target.group};

  FileResult result;
  if (WriteUnnamed(target.path, writer, old, fault, result) == UnnamedOutcome::Done) return result;
  return WriteNamed(target.path, writer, old, fault);
}

FileResult CSafeFile::WriteAtomically(const std::filesystem::path& path, std::string_view data,
                                      const FaultHook& fault) {
  return WriteAtomically(path, BytesWriter(data), fault);
}

CSafeFile::CSafeFile(const std::filesystem::path& target) : m_target(target) {
  const write_target::Target inspected = write_target::Inspect(target);
  if (!inspected.path.empty()) m_target = inspected.path;
}

CSafeFile::CSafeFile(CSafeFile&& other) noexcept
    : m_target(std::move(other.m_target)),
      m_temporary(std::exchange(other.m_temporary, {})),
      m_placed(other.m_placed) {}

CSafeFile::~CSafeFile() {
  // Under the temporary name: an unfinished file, or the older one the new one displaced.
  const bool leftOver = m_placed == Placed::No || m_placed == Placed::OverOld;
  if (leftOver && !m_temporary.empty()) ::unlink(m_temporary.c_str());
}

FileResult CSafeFile::Create() {
  // A file being replaced keeps its permission bits, as a saved drawing does.
  struct stat existing {};
  const bool replacing = ::stat(m_target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
  std::filesystem::path temporary;
  FileDescriptor file = CreateTemporary(m_target, kWaitingEnding, temporary);
  if (!file.IsOpen()) return FileResult::SystemFailure(FileError::CannotWrite, errno);
  // Best effort: a file owned by someone else cannot be given them.
  if (replacing) (void)::fchmod(file.Get(), existing.st_mode & 07777);
  m_temporary = std::move(temporary);
  return {};
}

FileResult CSafeFile::Write(const Writer& writer) {
  FileDescriptor file(::open(m_temporary.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
  if (!file.IsOpen()) return FileResult::SystemFailure(FileError::CannotWrite, errno);
  const FileResult filled = Fill(file.Get(), writer, {});
  const int closeError = file.Close();
  if (!filled.Ok()) return filled;
  if (closeError != 0) return FileResult::SystemFailure(FileError::CannotWrite, closeError);
  return {};
}

FileResult CSafeFile::Commit() {
  if (::renameat2(AT_FDCWD, m_temporary.c_str(), AT_FDCWD, m_target.c_str(), RENAME_NOREPLACE) == 0) {
    m_placed = Placed::New;
    return {};
  }
  if (errno == EEXIST) return Exchange();
  if (errno == EINVAL || errno == ENOSYS) return RenamePlainly();
  return FileResult::SystemFailure(FileError::CannotReplace, errno);
}

// Swaps the names rather than dropping the older file, so that Undo can put
// it back and so that what was under the name is seen before it is lost.
FileResult CSafeFile::Exchange() {
  if (::renameat2(AT_FDCWD, m_temporary.c_str(), AT_FDCWD, m_target.c_str(), RENAME_EXCHANGE) != 0) {
    if (errno == EINVAL || errno == ENOSYS) return RenamePlainly();
    return FileResult::SystemFailure(FileError::CannotReplace, errno);
  }
  struct stat displaced {};
  if (IsRegularFile(m_temporary, displaced)) {
    m_placed = Placed::OverOld;
    return {};
  }
  // A folder, pipe or device came under the name after it was checked: it
  // goes back untouched.
  const bool swappedBack = ::renameat2(AT_FDCWD, m_temporary.c_str(), AT_FDCWD, m_target.c_str(), RENAME_EXCHANGE) == 0;
  if (!swappedBack) m_placed = Placed::Stuck;
  return FileResult::SystemFailure(FileError::CannotReplace, S_ISDIR(displaced.st_mode) ? EISDIR : EEXIST);
}

// For file systems that cannot swap two names: the older file is lost once
// replaced, so the names were checked just before.
FileResult CSafeFile::RenamePlainly() {
  if (::rename(m_temporary.c_str(), m_target.c_str()) != 0)
    return FileResult::SystemFailure(FileError::CannotReplace, errno);
  m_placed = Placed::Replaced;
  return {};
}

bool CSafeFile::Undo() {
  switch (m_placed) {
    case Placed::No:
      return true;
    case Placed::New:
      if (::rename(m_target.c_str(), m_temporary.c_str()) != 0) return false;
      break;
    case Placed::OverOld:
      if (::renameat2(AT_FDCWD, m_target.c_str(), AT_FDCWD, m_temporary.c_str(), RENAME_EXCHANGE) != 0) return false;
      break;
    case Placed::Replaced:
    case Placed::Stuck:
      return false;
  }
  m_placed = Placed::No;
  return true;
}
