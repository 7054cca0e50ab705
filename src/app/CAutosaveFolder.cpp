#include "app/CAutosaveFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>

#include <algorithm>
#include <string>
#include <system_error>

#include "model/CSafeFile.h"

namespace {

const QString kDrawingSuffix = QStringLiteral(".nmlf");
const QString kOwnerSuffix = QStringLiteral(".owner");
// The first line of an owner file; a later layout would change it.
const QByteArray kOwnerHeader = QByteArrayLiteral("NimloDraw autosave 1");
const QByteArray kPidKey = QByteArrayLiteral("pid ");
const QByteArray kStartKey = QByteArrayLiteral("start ");
const QByteArray kWrittenKey = QByteArrayLiteral("written ");
const QByteArray kTitleKey = QByteArrayLiteral("title ");
constexpr qsizetype kOwnerLines = 5;

// The value after `key` on a line, or nothing when the line has another key.
std::optional<QByteArray> ValueOf(const QByteArray& line, const QByteArray& key) {
  if (!line.startsWith(key)) return std::nullopt;
  return line.mid(key.size());
}

// Digits only: no sign, no spaces, no leading "+" that toLongLong would take.
bool IsNumber(const QByteArray& text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

CAutosaveFolder::CAutosaveFolder(QString folder) : m_folder(std::move(folder)) {}

QString CAutosaveFolder::DefaultFolder() {
  // The toolkit's standard locations know no state folder in this version.
  QString stateHome = QFile::decodeName(qgetenv("XDG_STATE_HOME"));
  if (!QDir::isAbsolutePath(stateHome)) stateHome = QDir::homePath() + QStringLiteral("/.local/state");
  return stateHome + QStringLiteral("/NimloDraw/autosave");
}

QString CAutosaveFolder::BaseName(const ProcessIdentity& owner) const {
  return m_folder + QLatin1Char('/') + QString::number(owner.pid) + QLatin1Char('-') + QString::number(owner.startTime);
}

QString CAutosaveFolder::DrawingPath(const ProcessIdentity& owner) const { return BaseName(owner) + kDrawingSuffix; }
QString CAutosaveFolder::OwnerPath(const ProcessIdentity& owner) const { return BaseName(owner) + kOwnerSuffix; }

std::filesystem::path CAutosaveFolder::NativePath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QByteArray CAutosaveFolder::OwnerText(const ProcessIdentity& owner, const QString& title, const QDateTime& written) {
  QByteArray text = kOwnerHeader + '\n';
  text += kPidKey + QByteArray::number(static_cast<qint64>(owner.pid)) + '\n';
  text += kStartKey + QByteArray::number(static_cast<quint64>(owner.startTime)) + '\n';
  text += kWrittenKey + written.toUTC().toString(Qt::ISODateWithMs).toUtf8() + '\n';
  // Encoded, so that a title with a line break stays on its line.
  text += kTitleKey + title.toUtf8().toPercentEncoding() + '\n';
  return text;
}

std::optional<CAutosaveFolder::Entry> CAutosaveFolder::ParseOwnerText(const QByteArray& text) {
  if (!text.endsWith('\n')) return std::nullopt;
  const QList<QByteArray> lines = text.chopped(1).split('\n');
  if (lines.size() != kOwnerLines || lines[0] != kOwnerHeader) return std::nullopt;
  const auto pid = ValueOf(lines[1], kPidKey);
  const auto start = ValueOf(lines[2], kStartKey);
  const auto written = ValueOf(lines[3], kWrittenKey);
  const auto title = ValueOf(lines[4], kTitleKey);
  if (!pid || !start || !written || !title || !IsNumber(*pid) || !IsNumber(*start)) return std::nullopt;
  Entry entry;
  bool pidOk = false;
  bool startOk = false;
  entry.owner.pid = pid->toLongLong(&pidOk);
  entry.owner.startTime = start->toULongLong(&startOk);
  if (!pidOk || !startOk || entry.owner.pid <= 0) return std::nullopt;
  entry.written = QDateTime::fromString(QString::fromUtf8(*written), Qt::ISODateWithMs);
  if (!entry.written.isValid()) return std::nullopt;
  entry.title = QString::fromUtf8(QByteArray::fromPercentEncoding(*title));
  return entry;
}

std::vector<CAutosaveFolder::Entry> CAutosaveFolder::FindOrphans(const ProcessIdentity& self,
                                                                 const Liveness& running) const {
  std::vector<Entry> orphans;
  const QDir folder(m_folder);
  const QStringList owners = folder.entryList({QLatin1Char('*') + kOwnerSuffix}, QDir::Files | QDir::Hidden);
  for (const QString& name : owners) {
    const QString ownerPath = folder.filePath(name);
    std::string text;
    if (!CSafeFile::ReadAll(NativePath(ownerPath), kMaxOwnerBytes, text).Ok()) continue;
    std::optional<Entry> entry = ParseOwnerText(QByteArray::fromStdString(text));
    // A file renamed by hand would speak for another program's drawing.
    if (!entry || OwnerPath(entry->owner) != ownerPath) continue;
    if (entry->owner == self) continue;
    const std::optional<std::uint64_t> startedAt = running(entry->owner.pid);
    if (startedAt && *startedAt == entry->owner.startTime) continue;
    entry->ownerPath = ownerPath;
    entry->drawingPath = DrawingPath(entry->owner);
    if (!QFileInfo(entry->drawingPath).isFile()) {
      QFile::remove(ownerPath);
      continue;
    }
    orphans.push_back(std::move(*entry));
  }
  std::stable_sort(orphans.begin(), orphans.end(),
                   [](const Entry& a, const Entry& b) { return a.written > b.written; });
  return orphans;
}

bool CAutosaveFolder::Claim(const Entry& orphan, const ProcessIdentity& self) const {
  // One rename, so that of two programs only one gets the drawing.
  std::error_code error;
  std::filesystem::rename(NativePath(orphan.drawingPath), NativePath(DrawingPath(self)), error);
  if (error) return false;
  QFile::remove(orphan.ownerPath);
  return true;
}

void CAutosaveFolder::Remove(const QString& drawingPath, const QString& ownerPath) {
  // The owner file goes last: a drawing without it is never offered, while
  // an owner file without its drawing is cleaned up by the next search.
  QFile::remove(drawingPath);
  QFile::remove(ownerPath);
}
