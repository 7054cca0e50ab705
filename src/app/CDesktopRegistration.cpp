/*
 * Puts a MIME package, a desktop entry and two sets of icons into one user's data folder, and
 * takes them out again. Register gives up early for an installed program, then looks for rival
 * claims on the extension to decide whether the MIME package may carry the glob. Each file goes
 * through WriteIfChanged, whose answers decide which desktop caches are rebuilt. Unregister
 * deletes by the same path methods, so a file added to one of the two belongs in the other as
 * well. The object holds just the three values from its constructor.
 */
#include "app/CDesktopRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>

const QString CDesktopRegistration::kMimeType = QStringLiteral("application/x-nimlodraw-document");
const QString CDesktopRegistration::kGlob = QStringLiteral("*.nmlf");

namespace {

const QString kMimePackageName = QStringLiteral("nimlodraw-document.xml");
const QString kDesktopFileName = QStringLiteral("nimlodraw.desktop");
const QString kAppIconName = QStringLiteral("nimlodraw");
// The MIME type with its slash turned into a hyphen, the name under which desktops look up a
// type's icon; it has to follow kMimeType.
const QString kDocumentIconName = QStringLiteral("application-x-nimlodraw-document");
// Each size needs both an application and a document image in the resources, because ReadResource
// answers a missing one with empty bytes and no error.
constexpr std::array kIconSizes{256, 48, 32, 24, 16};

QByteArray ReadResource(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes only when the content differs; true when the file was written.
bool WriteIfChanged(const QString& path, const QByteArray& content, bool& ok) {
  // A file that cannot be opened counts as different. A false return means either unchanged or
  // failed; only `ok` tells them apart, and it is cleared but never set, so one variable can
  // gather the outcome of many calls.
  QFile existing(path);
  if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content) return false;
  existing.close();
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    ok = false;
    return false;
  }
  // QSaveFile replaces the target only on commit, so a failed write leaves the old file whole.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
    ok = false;
    return false;
  }
  return true;
}

// Refreshes a desktop cache in the background; its failure changes nothing.
void RunCacheTool(const QString& tool, const QString& folder) {
  const QString program = QStandardPaths::findExecutable(tool);
  if (!program.isEmpty()) QProcess::startDetached(program, {folder});
}

// Reads the compiled glob lists. With weights a line is "50:application/x-foo:*.nmlf", so the type
// is field 1 and the pattern field 2; without them both move down by one. A missing file claims
// nothing.
bool GlobFileClaims(const QString& path, bool weighted) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
    const QStringList fields = line.split(QLatin1Char(':'));
    const int typeField = weighted ? 1 : 0;
    // The pattern's field must exist before it is read: three fields with weights, two without.
    if (fields.size() <= typeField + 1) continue;
    if (fields[typeField] != CDesktopRegistration::kMimeType &&
        fields[typeField + 1].compare(CDesktopRegistration::kGlob, Qt::CaseInsensitive) == 0) {
      return true;
    }
  }
  return false;
}

// Does the same for a package's XML source. A glob belongs to the mime-type element last opened,
// whose type is remembered in `type`. A syntax error ends the loop, so only claims before it
// count.
bool PackageClaims(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  QXmlStreamReader xml(&file);
  QString type;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("mime-type")) {
      type = xml.attributes().value(QLatin1String("type")).toString();
    } else if (xml.name() == QLatin1String("glob") && type != CDesktopRegistration::kMimeType &&
               xml.attributes().value(QLatin1String("pattern")).compare(CDesktopRegistration::kGlob,
                                                                       Qt::CaseInsensitive) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

CDesktopRegistration::CDesktopRegistration(QString dataHome, QStringList dataDirs, QString executable)
    : m_dataHome(std::move(dataHome)), m_dataDirs(std::move(dataDirs)), m_executable(std::move(executable)) {}

CDesktopRegistration CDesktopRegistration::ForCurrentUser(const QString& executable) {
  QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
  // A variable that is set but empty is treated like an unset one, here and for the folder list
  // below.
  if (dataHome.isEmpty()) dataHome = QDir::homePath() + QStringLiteral("/.local/share");
  QStringList dataDirs = qEnvironmentVariable("XDG_DATA_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
  if (dataDirs.isEmpty()) dataDirs = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
  return {dataHome, dataDirs, executable};
}

QString CDesktopRegistration::MimeFilePath() const { return m_dataHome + QStringLiteral("/mime/packages/") + kMimePackageName; }

QString CDesktopRegistration::DesktopFilePath() const {
  return m_dataHome + QStringLiteral("/applications/") + kDesktopFileName;
}

// Size 48 for the document gives
// "icons/hicolor/48x48/mimetypes/application-x-nimlodraw-document.png" under the data folder; "%2"
// stands twice and is filled both times.
QString CDesktopRegistration::IconPath(int size, bool document) const {
  return QStringLiteral("%1/icons/hicolor/%2x%2/%3/%4.png")
      .arg(m_dataHome)
      .arg(size)
      .arg(document ? QStringLiteral("mimetypes") : QStringLiteral("apps"), document ? kDocumentIconName : kAppIconName);
}

// Works in two layers: quoting for the Exec line, then escaping for the string value that holds
// it. The path /opt/a$b becomes "/opt/a\$b" with its quotes, and then "/opt/a\\$b". An empty
// argument becomes a pair of quotes, so it is not lost.
QString CDesktopRegistration::QuoteExecArgument(const QString& argument) {
  static const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
  QString quoted = argument;
  const bool needsQuotes =
      quoted.isEmpty() || std::any_of(quoted.begin(), quoted.end(), [](QChar c) { return kReserved.contains(c); });
  if (needsQuotes) {
    QString inner;
    for (const QChar c : quoted) {
      if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')) {
        inner += QLatin1Char('\\');
      }
      inner += c;
    }
    quoted = QLatin1Char('"') + inner + QLatin1Char('"');
  }
  // A literal percent sign is doubled; then the value is escaped as a string.
  quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
  // Backslashes go first; otherwise those added for newline and tab below would be doubled too.
  quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
  quoted.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
  quoted.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
  return quoted;
}

QString CDesktopRegistration::DesktopEntryText() const {
  QString text = QString::fromUtf8(ReadResource(QStringLiteral(":/desktop/nimlodraw.desktop.in")));
  return text.replace(QStringLiteral("@NIMLO_EXEC@"), QuoteExecArgument(m_executable));
}

QString CDesktopRegistration::MimeTypeText(bool withGlob) const {
  QString text = QString::fromUtf8(ReadResource(QStringLiteral(":/desktop/nimlodraw-document.xml.in")));
  const QString glob = withGlob ? QStringLiteral("    <glob pattern=\"%1\"/>").arg(kGlob) : QString();
  // The placeholder is matched together with its newline, so leaving the glob out leaves no blank
  // line. In the template it must therefore end its line.
  text.replace(QStringLiteral("@NIMLO_GLOB@\n"), glob.isEmpty() ? QString() : glob + QLatin1Char('\n'));
  return text;
}

// Our own type and package are passed over, so an earlier registration does not count as a rival
// and make the next one drop the glob.
bool CDesktopRegistration::IsExtensionClaimedByOther() const {
  QStringList folders = m_dataDirs;
  folders.prepend(m_dataHome);
  for (const QString& folder : folders) {
    const QString mime = folder + QStringLiteral("/mime/");
    if (GlobFileClaims(mime + QStringLiteral("globs2"), true) || GlobFileClaims(mime + QStringLiteral("globs"), false)) {
      return true;
    }
  }
  // The user's own packages may not have been compiled into globs yet; the
  // system folders always are.
  const QDir packages(m_dataHome + QStringLiteral("/mime/packages"));
  for (const QString& name : packages.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
    if (name != kMimePackageName && PackageClaims(packages.filePath(name))) return true;
  }
  return false;
}

// The user's data folder is not added to the search: an entry written there by Register would
// otherwise pass for an installation and stop later updates. For /opt/nimlo/bin/nimlo-draw the
// last folder tried is /opt/nimlo/share.
bool CDesktopRegistration::IsInstalled() const {
  QStringList folders = m_dataDirs;
  const QDir executableFolder = QFileInfo(m_executable).absoluteDir();
  folders.append(QDir::cleanPath(executableFolder.filePath(QStringLiteral("../share"))));
  return std::any_of(folders.begin(), folders.end(), [](const QString& folder) {
    return QFileInfo::exists(folder + QStringLiteral("/applications/") + kDesktopFileName);
  });
}

bool CDesktopRegistration::Register() const {
  if (IsInstalled()) return true;
  // One failed file does not stop the rest; it only turns the final result false.
  bool ok = true;
  const bool mimeChanged = WriteIfChanged(MimeFilePath(), MimeTypeText(!IsExtensionClaimedByOther()).toUtf8(), ok);
  const bool desktopChanged = WriteIfChanged(DesktopFilePath(), DesktopEntryText().toUtf8(), ok);
  for (const int size : kIconSizes) {
    WriteIfChanged(IconPath(size, false), ReadResource(QStringLiteral(":/icons/nimlodraw-%1.png").arg(size)), ok);
    WriteIfChanged(IconPath(size, true), ReadResource(QStringLiteral(":/icons/nimlodraw-document-%1.png").arg(size)), ok);
  }
  if (mimeChanged) RunCacheTool(QStringLiteral("update-mime-database"), m_dataHome + QStringLiteral("/mime"));
  if (desktopChanged) RunCacheTool(QStringLiteral("update-desktop-database"), m_dataHome + QStringLiteral("/applications"));
  return ok;
}

void CDesktopRegistration::Unregister() const {
  // remove() returns false for a file that was not there, so a second call starts no cache tool.
  const bool hadMime = QFile::remove(MimeFilePath());
  const bool hadDesktop = QFile::remove(DesktopFilePath());
  for (const int size : kIconSizes) {
    QFile::remove(IconPath(size, false));
    QFile::remove(IconPath(size, true));
  }
  if (hadMime) RunCacheTool(QStringLiteral("update-mime-database"), m_dataHome + QStringLiteral("/mime"));
  if (hadDesktop) RunCacheTool(QStringLiteral("update-desktop-database"), m_dataHome + QStringLiteral("/applications"));
}
