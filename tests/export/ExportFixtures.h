#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "export/CAnimationFrames.h"
#include "export/CFrameSource.h"
#include "model/CAnimation.h"
#include "model/CBezierPath.h"

namespace export_fixtures {

// Frames given outright, one layer each, for the cases that need more than
// the single frame a drawing has today.
class CListedFrames : public CFrameSource {
 public:
  CListedFrames(std::vector<std::vector<CBezierPath>> frames, int rate)
      : m_frames(std::move(frames)), m_rate(FrameRate::Whole(rate).value_or(FrameRate{})) {}
  int FrameCount() const override { return static_cast<int>(m_frames.size()); }
  FrameRate Rate() const override { return m_rate; }
  int ShownFrame() const override { return 0; }
  std::vector<CFrameLayer> Layers(int frame) const override {
    return {CFrameLayer{"frame " + std::to_string(frame), m_frames.at(static_cast<std::size_t>(frame))}};
  }

 private:
  std::vector<std::vector<CBezierPath>> m_frames;
  FrameRate m_rate;
};

// A drawing alone, as export reads it from a document of one layer: one
// frame at the default rate, the one shown.
inline CAnimationFrames OneDrawing(std::vector<CBezierPath> paths) {
  CLayer layer = CLayer::WithEmptyKeyFrame("レイヤー1");
  layer.SetKeyFrame(0, std::move(paths));
  CAnimation animation;
  animation.AppendLayer(std::move(layer));
  return CAnimationFrames(std::move(animation), 0);
}

// A path that moves right by `step` per frame: the frames differ, so a
// movie cannot merge them.
inline std::vector<std::vector<CBezierPath>> MovingArch(int count, int step) {
  std::vector<std::vector<CBezierPath>> frames;
  for (int i = 0; i < count; ++i) {
    const int x = 10 + i * step;
    frames.push_back({CBezierPath::FromPoints({{x, 60}, {x, 10}, {x + 50, 10}, {x + 50, 60}})});
  }
  return frames;
}

// Runs a tool; its standard output, or nothing when it failed.
inline std::optional<QString> RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(120'000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return std::nullopt;
  return QString::fromUtf8(process.readAllStandardOutput());
}

inline bool HasTool(const QString& name) { return !QStandardPaths::findExecutable(name).isEmpty(); }

// The share of pixels whose darkness differs: dark below half brightness.
// Pictures of different sizes differ wholly.
inline double DifferingShare(const QImage& a, const QImage& b) {
  if (a.size() != b.size() || a.isNull()) return 1.0;
  qint64 differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const bool darkA = qGray(a.pixel(x, y)) < 128;
      const bool darkB = qGray(b.pixel(x, y)) < 128;
      differing += darkA != darkB ? 1 : 0;
    }
  }
  return static_cast<double>(differing) / (static_cast<double>(a.width()) * a.height());
}

inline int DarkPixels(const QImage& image) {
  int dark = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
  }
  return dark;
}

inline QStringList FilesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// What may stand where an export wants to write, none of which it may
// replace. Every kind but the device can be made by anyone.
inline QStringList Blockers() {
  return {QStringLiteral("folder"), QStringLiteral("named pipe"),           QStringLiteral("device"),
          QStringLiteral("socket"), QStringLiteral("write-protected file"), QStringLiteral("dangling link")};
}

// Puts a blocker of that kind at path; false when it cannot be made here.
// A device is a copy of the null device where nodes can be made (as root);
// elsewhere a link to the null device itself, which an unprivileged export
// could not replace anyway. A dangling link points into a missing folder.
inline bool MakeBlocker(const QString& kind, const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  if (kind == QLatin1String("folder")) return QDir().mkdir(path);
  if (kind == QLatin1String("named pipe")) return ::mkfifo(name.constData(), 0600) == 0;
  if (kind == QLatin1String("device")) {
    if (::geteuid() == 0) return ::mknod(name.constData(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
    return QFile::link(QStringLiteral("/dev/null"), path);
  }
  if (kind == QLatin1String("socket")) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (static_cast<std::size_t>(name.size()) >= sizeof(address.sun_path)) return false;
    std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
    if (fd >= 0) ::close(fd);
    return bound;
  }
  if (kind == QLatin1String("write-protected file")) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("protected") != 9) return false;
    file.close();
    return file.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup);
  }
  if (kind == QLatin1String("dangling link"))
    return QFile::link(QStringLiteral("gone/") + QFileInfo(path).fileName(), path);
  return false;
}

// Every entry of a folder, hidden ones, pipes and links included, each with
// its kind and permissions, a file with a digest of its content and a link
// with what it points to: two equal lists mean nothing in the folder changed.
inline QStringList FolderState(const QString& folder) {
  QStringList entries;
  const QDir::Filters all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
  for (const QString& name : QDir(folder).entryList(all, QDir::Name)) {
    const QString path = QDir(folder).filePath(name);
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
      entries.append(name + QStringLiteral(" vanished"));
      continue;
    }
    QString entry = name + QLatin1Char(' ') + QString::number(info.st_mode, 8);
    if (S_ISREG(info.st_mode)) {
      QFile file(path);
      if (file.open(QIODevice::ReadOnly))
        entry += QLatin1Char(' ') + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
    } else if (S_ISLNK(info.st_mode)) {
      std::error_code ec;
      const std::filesystem::path target = std::filesystem::read_symlink(QFile::encodeName(path).toStdString(), ec);
      entry += QStringLiteral(" -> ") + QString::fromStdString(target.string());
    }
    entries.append(entry);
  }
  return entries;
}

}  // namespace export_fixtures
