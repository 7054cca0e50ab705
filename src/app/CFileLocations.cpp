#include "app/CFileLocations.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

bool IsFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

QString StartFolder(const CFileLocations::Known& known) {
  return IsFolder(known.lastFolder) ? known.lastFolder : known.defaultFolder;
}

}  // namespace

QString CFileLocations::SaveAsProposal(const Known& known, const QString& untitledName) {
  if (!known.documentPath.isEmpty()) return QFileInfo(known.documentPath).absoluteFilePath();
  return QDir(StartFolder(known)).filePath(untitledName);
}

QString CFileLocations::OpenFolder(const Known& known) {
  if (!known.documentPath.isEmpty()) {
    const QString own = FolderOf(known.documentPath);
    if (IsFolder(own)) return own;
  }
  return StartFolder(known);
}

QString CFileLocations::DocumentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return IsFolder(documents) ? documents : QDir::homePath();
}

QString CFileLocations::FolderOf(const QString& path) { return QFileInfo(path).absolutePath(); }
