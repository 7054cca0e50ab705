#pragma once

#include <QString>
#include <QStringList>

#include "framework/StringIds.h"

class QCoreApplication;
class QSettings;

// The language of the program's texts. The string table holds Japanese;
// every other language shows English. The user's choice in the settings
// wins over the system's languages, and takes effect at the next start,
// since the window is built once from the texts.
class CUiLanguage {
 public:
  enum class Language { Japanese, English };
  enum class Choice { System, Japanese, English };

  // The language shown for `choice`; for Choice::System, the first of the
  // user's languages (as QLocale::uiLanguages gives them) that the program
  // has, and English when it has none of them.
  static Language Resolve(Choice choice, const QStringList& uiLanguages);

  // The choice kept in the settings; Choice::System when there is none or
  // it cannot be read.
  static Choice ReadChoice(const QSettings& settings);
  static void WriteChoice(QSettings& settings, Choice choice);

  // Installs on `app`, which then owns them, the program's catalogue and the
  // toolkit's for `language`. False when a catalogue that the language needs
  // could not be loaded (the texts then stay Japanese, or the toolkit's
  // English).
  static bool Install(QCoreApplication& app, Language language);
  // The language of the user's settings and system, installed on `app`.
  static Language InstallForUser(QCoreApplication& app);
  // The user's language of the resolved choice.
  static Language ForUser();
  // The string table's text in the user's language where no application
  // exists to hold translators: for what the program says when the toolkit
  // cannot start.
  static QString LoadWithoutApplication(StringId id);
};
