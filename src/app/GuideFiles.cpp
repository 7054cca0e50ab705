/*
 * Looks through the documentation folders for the guide file of the wanted name, and goes through
 * them a second time for the English guide when the first search finds nothing.
 */
#include "app/GuideFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace guide_files {

namespace {

QString FindExactly(const QString& fileName, const QStringList& folders) {
  for (const QString& folder : folders) {
    // QDir takes an empty path for the working folder, which is not one of the places to search.
    if (folder.isEmpty()) continue;
    const QFileInfo guide(QDir(folder), fileName);
    // A folder of that name or an unreadable file does not end the search; the next folder is
    // tried.
    if (guide.isFile() && guide.isReadable()) return guide.absoluteFilePath();
  }
  return {};
}

}  // namespace

QString Find(const QString& fileName, const QStringList& folders) {
  // A name with a folder in it would reach outside the documentation.
  if (fileName.isEmpty() || fileName.contains(QLatin1Char('/'))) return FindExactly(kEnglishGuide, folders);
  // All folders are searched for the wanted guide first, so a copy in the last folder still comes
  // before an English guide in the first.
  const QString guide = FindExactly(fileName, folders);
  return guide.isEmpty() ? FindExactly(kEnglishGuide, folders) : guide;
}

QStringList Folders() {
  return {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(NIMLO_DOC_DIR_FROM_BIN)),
          QStringLiteral(NIMLO_SOURCE_DOC_DIR)};
}

}  // namespace guide_files
