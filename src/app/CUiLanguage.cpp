/*
 * Decides which language the texts appear in and installs the one catalogue it needs. ForUser
 * feeds the stored choice and the system's languages to Resolve, and Install acts on the result.
 * Texts are translated when they are loaded, so InstallForUser has to run before the first widget
 * takes its text. LoadWithoutApplication makes the same decision but translates a single row by
 * itself.
 */
#include "app/CUiLanguage.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSettings>
#include <QTranslator>
#include <memory>
#include <optional>

#include "app/CSettingsHome.h"
#include "app/CStringTable.h"
#include "app/CToolkitTranslations.h"

namespace {

const QString kChoiceKey = QStringLiteral("Settings/Language");
const QString kChoiceJapanese = QStringLiteral("ja");
const QString kChoiceEnglish = QStringLiteral("en");
const QString kChoiceSystem = QStringLiteral("system");
// The English catalogue, compiled from translations/nimlo_en.ts into the resources.
const QString kEnglishCatalogue = QStringLiteral(":/translations/nimlo_en.qm");

bool InstallCatalogue(QCoreApplication& app, const QString& path) {
  auto translator = std::make_unique<QTranslator>();
  if (!translator->load(path)) return false;
  // The application becomes the parent before the pointer is released, so the translator has an
  // owner throughout.
  translator->setParent(&app);
  return QCoreApplication::installTranslator(translator.release());
}

}  // namespace

CUiLanguage::Language CUiLanguage::Resolve(Choice choice, const QStringList& uiLanguages) {
  switch (choice) {
    case Choice::Japanese:
      return Language::Japanese;
    case Choice::English:
      return Language::English;
    case Choice::System:
      break;
  }
  // The order of the list decides: "fr-FR", "ja-JP", "en-US" gives Japanese. In "ja_JP.UTF-8" the
  // first cut leaves "ja_JP.UTF" and the second "ja".
  for (const QString& name : uiLanguages) {
    // "ja", "ja-JP", "ja_JP.UTF-8" and so on: the language is what comes before the region.
    const QString language = name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
    if (language == kChoiceJapanese) return Language::Japanese;
    if (language == kChoiceEnglish) return Language::English;
  }
  return Language::English;
}

CUiLanguage::Choice CUiLanguage::ReadChoice(const QSettings& settings) {
  const QString value = settings.value(kChoiceKey).toString();
  // The match is exact, so "JA" counts as the system's choice.
  if (value == kChoiceJapanese) return Choice::Japanese;
  if (value == kChoiceEnglish) return Choice::English;
  return Choice::System;
}

void CUiLanguage::WriteChoice(QSettings& settings, Choice choice) {
  switch (choice) {
    case Choice::Japanese:
      settings.setValue(kChoiceKey, kChoiceJapanese);
      break;
    case Choice::English:
      settings.setValue(kChoiceKey, kChoiceEnglish);
      break;
    case Choice::System:
      settings.setValue(kChoiceKey, kChoiceSystem);
      break;
  }
}

bool CUiLanguage::Install(QCoreApplication& app, Language language) {
  switch (language) {
    case Language::Japanese:
      // The table's own texts are Japanese; only the toolkit needs a catalogue.
      return CToolkitTranslations::Install(app);
    case Language::English:
      // The toolkit's own texts are English.
      return InstallCatalogue(app, kEnglishCatalogue);
  }
  return false;
}

CUiLanguage::Language CUiLanguage::ForUser() {
  return Resolve(ReadChoice(*CSettingsHome::Open()), QLocale::system().uiLanguages());
}

CUiLanguage::Language CUiLanguage::InstallForUser(QCoreApplication& app) {
  const Language language = ForUser();
  // A catalogue that fails to load doesn't stop the start; the language returned is the one
  // wanted, not proof that it was loaded.
  Install(app, language);
  return language;
}

QString CUiLanguage::LoadWithoutApplication(StringId id) {
  const std::optional<CStringTable::Source> source = CStringTable::SourceOf(id);
  if (!source) return {};
  // This translator is asked directly and never installed, since installing needs an application.
  QTranslator english;
  if (ForUser() == Language::English && english.load(kEnglishCatalogue)) {
    // Context, text and disambiguation together form the lookup key. An empty answer means the
    // catalogue lacks the row, and the Japanese text is used.
    const QString translated = english.translate(CStringTable::Context(), source->text, source->disambiguation);
    if (!translated.isEmpty()) return translated;
  }
  return QString::fromUtf8(source->text);
}
