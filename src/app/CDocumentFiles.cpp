#include "app/CDocumentFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "app/CStringTable.h"
#include "model/CNimloStudioDoc.h"

CDocumentFiles::Result CDocumentFiles::Open(CNimloStudioDoc&, const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return {false, CStringTable::Load(IDS_FILE_NOT_FOUND)};
  if (!info.isFile()) return {false, CStringTable::Load(IDS_NOT_A_FILE)};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {false, CStringTable::Load(IDS_FILE_UNREADABLE)};
  return {true, {}};
}

CDocumentFiles::Result CDocumentFiles::Save(CNimloStudioDoc&, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || !file.commit()) return {false, CStringTable::Load(IDS_FILE_UNWRITABLE)};
  return {true, {}};
}
