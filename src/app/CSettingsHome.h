#pragma once

#include <QString>
#include <memory>

class QSettings;

// Where the user's settings live: `<config>/NimloDraw/NimloDraw.conf`, under
// the program's own organisation and application names. Earlier versions kept
// them under a generated organisation name; that file is copied over once,
// when the new one does not exist yet, and is left where it was.
class CSettingsHome {
 public:
  static const QString kOrganisation;
  static const QString kApplication;

  // The settings file under the config folder `configFolder`.
  static QString FilePath(const QString& configFolder);
  // Where earlier versions kept it.
  static QString OldFilePath(const QString& configFolder);
  // Copies the old file to FilePath when only the old one exists. True when
  // it copied; a failed copy leaves no file behind.
  static bool TakeOverOld(const QString& configFolder);

  // Gives the application the names the settings are kept under.
  static void NameApplication();
  // The current user's settings, the old ones taken over first.
  static std::unique_ptr<QSettings> Open();
};
