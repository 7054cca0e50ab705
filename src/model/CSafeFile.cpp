#include "model/CSafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <random>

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

// The file that a save really replaces: the target of a link, so that the
// link survives and its target gets the data.
std::filesystem::path ResolveTarget(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(path, ec)) return path;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : resolved;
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

FileResult WriteAll(int fd, std::string_view data) {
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

// Writes data into the fresh file fd and closes it; answers the failure.
FileResult FillTemporary(FileDescriptor& fd, std::string_view data, std::optional<mode_t> mode) {
  // Keeping the old file's permissions is best effort: a file owned by
  // someone else cannot be given them, and the save is still wanted.
  if (mode) (void)::fchmod(fd.Get(), *mode);
  FileResult result = WriteAll(fd.Get(), data);
  if (!result.Ok()) return result;
  if (const int error = SyncDescriptor(fd.Get()); error != 0)
    return FileResult::SystemFailure(FileError::CannotWrite, error);
  if (const int error = fd.Close(); error != 0) return FileResult::SystemFailure(FileError::CannotWrite, error);
  return {};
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

FileResult CSafeFile::WriteAtomically(const std::filesystem::path& path, std::string_view data) {
  if (path.empty() || !path.has_filename()) return FileResult::SystemFailure(FileError::CannotWrite, ENOENT);
  const std::filesystem::path target = ResolveTarget(path);

  std::optional<mode_t> oldMode;
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return FileResult::Failure(FileError::NotAFile);
    oldMode = info.st_mode & 07777;
  }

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
  FileResult result = FillTemporary(file, data, oldMode);
  if (result.Ok() && ::rename(temporary.c_str(), target.c_str()) != 0)
    result = FileResult::SystemFailure(FileError::CannotReplace, errno);
  if (!result.Ok()) {
    // Close before removing; the descriptor may still be open after a failed write.
    if (file.IsOpen()) file.Close();
    ::unlink(temporary.c_str());
    return result;
  }
  SyncFolder(FolderOf(target));
  return {};
}
