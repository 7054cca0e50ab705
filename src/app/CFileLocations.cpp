#include "app/CFileLocations.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/LocalFileNames.h"

namespace {

// A name holding bytes that are not UTF-8 is no place for the dialogs: the
// toolkit would open or propose another name in its stead.
bool IsFolder(const QString& path) {
  return !path.isEmpty() && !local_file_names::HasRawBytes(path) && QFileInfo(path).isDir();
}

QString StartFolder(const CFileLocations::Known& known) {
  return IsFolder(known.lastFolder) ? known.lastFolder : known.defaultFolder;
}

}  // namespace

QString CFileLocations::SaveAsProposal(const Known& known, const QString& untitledName) {
  if (known.documentPath.isEmpty()) return QDir(StartFolder(known)).filePath(untitledName);
  const QString own = QFileInfo(known.documentPath).absoluteFilePath();
  if (!local_file_names::HasRawBytes(own)) return own;
  // The dialog can show neither the bytes nor a folder named by them: the
  // name is proposed as it is shown elsewhere, where the dialog can go.
  const QString folder = FolderOf(own);
  const QString name = local_file_names::ForDisplay(QFileInfo(own).fileName());
  return QDir(local_file_names::HasRawBytes(folder) ? StartFolder(known) : folder).filePath(name);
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
