#include "export/CExportTarget.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <random>
#include <system_error>

#include "model/WriteTarget.h"

namespace {

constexpr int kTemporaryNameAttempts = 100;
constexpr mode_t kNewFileMode = 0666;  // narrowed by the user's umask

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

class Descriptor {
 public:
  explicit Descriptor(int fd) : m_fd(fd) {}
  ~Descriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return m_fd; }
  int Close() {
    const int fd = m_fd;
    m_fd = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int m_fd;
};

// 0 or the errno of the failure.
int WriteAll(int fd, const QByteArray& data) {
  const char* next = data.constData();
  qsizetype left = data.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, next, static_cast<std::size_t>(left));
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    next += written;
    left -= written;
  }
  int rc = 0;
  do {
    rc = ::fsync(fd);
  } while (rc != 0 && errno == EINTR);
  return rc == 0 ? 0 : errno;
}

}  // namespace

CExportTarget::CExportTarget(QString finalPath) : m_finalPath(std::move(finalPath)) {
  // Every link of a chain is followed, so none of them is replaced by the file.
  const write_target::Target target = write_target::Inspect(Native(m_finalPath).toStdString());
  if (!target.path.empty()) m_finalPath = QFile::decodeName(QByteArray::fromStdString(target.path.string()));
}

CExportTarget::CExportTarget(CExportTarget&& other) noexcept
    : m_finalPath(std::move(other.m_finalPath)),
      m_temporaryPath(std::move(other.m_temporaryPath)),
      m_error(std::move(other.m_error)),
      m_placed(other.m_placed) {
  other.m_temporaryPath.clear();
}

CExportTarget::~CExportTarget() {
  // Under the temporary name: an unfinished file, or the older one the new one displaced.
  const bool leftOver = m_placed == Placed::No || m_placed == Placed::OverOld;
  if (leftOver && !m_temporaryPath.isEmpty()) ::unlink(Native(m_temporaryPath).constData());
}

void CExportTarget::Fail(int errnoValue) {
  m_error = QString::fromStdString(std::error_code(errnoValue, std::generic_category()).message());
}

bool CExportTarget::Create() {
  const QFileInfo info(m_finalPath);
  // A file being replaced keeps its permission bits, as a saved drawing does.
  struct stat existing {};
  const bool replacing = ::stat(Native(m_finalPath).constData(), &existing) == 0 && S_ISREG(existing.st_mode);
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    const QString candidate = info.path() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') +
                              QString::number(random()) + QStringLiteral(".part");
    const int fd = ::open(Native(candidate).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (fd >= 0) {
      // Best effort: a file owned by someone else cannot be given them.
      if (replacing) (void)::fchmod(fd, existing.st_mode & 07777);
      ::close(fd);
      m_temporaryPath = candidate;
      return true;
    }
    if (errno != EEXIST) {
      Fail(errno);
      return false;
    }
  }
  Fail(EEXIST);
  return false;
}

bool CExportTarget::Write(const QByteArray& data) {
  Descriptor fd(::open(Native(m_temporaryPath).constData(), O_WRONLY | O_TRUNC | O_CLOEXEC));
  if (fd.Get() < 0) {
    Fail(errno);
    return false;
  }
  int error = WriteAll(fd.Get(), data);
  const int closeError = fd.Close();
  if (error == 0) error = closeError;
  if (error != 0) {
    Fail(error);
    return false;
  }
  return true;
}

bool CExportTarget::Commit() {
  if (::renameat2(AT_FDCWD, Native(m_temporaryPath).constData(), AT_FDCWD, Native(m_finalPath).constData(),
                  RENAME_NOREPLACE) == 0) {
    m_placed = Placed::New;
    return true;
  }
  if (errno == EEXIST) return Exchange();
  if (errno == EINVAL || errno == ENOSYS) return RenamePlainly();
  Fail(errno);
  return false;
}

// Swaps the names rather than dropping the older file, so that Undo can put
// it back and so that what was under the name is seen before it is lost.
bool CExportTarget::Exchange() {
  const QByteArray temporary = Native(m_temporaryPath);
  const QByteArray final = Native(m_finalPath);
  if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, final.constData(), RENAME_EXCHANGE) != 0) {
    if (errno == EINVAL || errno == ENOSYS) return RenamePlainly();
    Fail(errno);
    return false;
  }
  struct stat displaced {};
  if (::lstat(temporary.constData(), &displaced) == 0 && S_ISREG(displaced.st_mode)) {
    m_placed = Placed::OverOld;
    return true;
  }
  // A folder, pipe or device came under the name after it was checked: it
  // goes back untouched.
  const bool swappedBack =
      ::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, final.constData(), RENAME_EXCHANGE) == 0;
  if (!swappedBack) m_placed = Placed::Stuck;
  Fail(S_ISDIR(displaced.st_mode) ? EISDIR : EEXIST);
  return false;
}

// For file systems that cannot swap two names: the older file is lost once
// replaced, so the names were checked just before.
bool CExportTarget::RenamePlainly() {
  if (::rename(Native(m_temporaryPath).constData(), Native(m_finalPath).constData()) != 0) {
    Fail(errno);
    return false;
  }
  m_placed = Placed::Replaced;
  return true;
}

bool CExportTarget::Undo() {
  const QByteArray temporary = Native(m_temporaryPath);
  const QByteArray final = Native(m_finalPath);
  switch (m_placed) {
    case Placed::No:
      return true;
    case Placed::New:
      if (::rename(final.constData(), temporary.constData()) != 0) return false;
      break;
    case Placed::OverOld:
      if (::renameat2(AT_FDCWD, final.constData(), AT_FDCWD, temporary.constData(), RENAME_EXCHANGE) != 0)
        return false;
      break;
    case Placed::Replaced:
    case Placed::Stuck:
      return false;
  }
  m_placed = Placed::No;
  return true;
}
