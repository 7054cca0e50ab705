#include "app/GuideFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace guide_files {

QString FileName(const QString& language) {
  return language.startsWith(QStringLiteral("ja")) ? QStringLiteral("guide.ja.md") : QStringLiteral("guide.md");
}

QString Find(const QString& language, const QStringList& folders) {
  const QString name = FileName(language);
  for (const QString& folder : folders) {
    if (folder.isEmpty()) continue;
    const QFileInfo guide(QDir(folder), name);
    if (guide.isFile() && guide.isReadable()) return guide.absoluteFilePath();
  }
  return {};
}

QStringList Folders() {
  return {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(NIMLO_DOC_DIR_FROM_BIN)),
          QStringLiteral(NIMLO_SOURCE_DOC_DIR)};
}

}  // namespace guide_files
