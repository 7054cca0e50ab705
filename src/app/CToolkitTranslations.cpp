#include "app/CToolkitTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <array>
#include <memory>

namespace {

// The catalogue of every Qt module first; the base module's alone covers the
// widgets when the other modules' catalogues are missing.
constexpr std::array kCatalogues{"qt_ja", "qtbase_ja"};

}  // namespace

bool CToolkitTranslations::Install(QCoreApplication& app, const QString& folder) {
  const QString where = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
  for (const char* catalogue : kCatalogues) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QString::fromLatin1(catalogue), where)) continue;
    translator->setParent(&app);
    return QCoreApplication::installTranslator(translator.release());
  }
  return false;
}
