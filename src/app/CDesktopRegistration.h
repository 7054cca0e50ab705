#pragma once

#include <QString>
#include <QStringList>

// Registers the document type with the desktop the freedesktop way, under
// one user's data folder: a shared-mime-info type, a desktop entry with open,
// print and print-to actions, and the icons in the hicolor theme.
class CDesktopRegistration {
 public:
  // `dataHome` receives the files; `dataDirs` are the other folders whose
  // MIME types count when deciding whether the extension is already taken.
  CDesktopRegistration(QString dataHome, QStringList dataDirs, QString executable);
  // XDG_DATA_HOME (or ~/.local/share) and XDG_DATA_DIRS (or the usual two).
  static CDesktopRegistration ForCurrentUser(const QString& executable);

  // Writes what is missing or out of date, naming the executable; false when
  // some file could not be written. Desktop caches are refreshed only when
  // something changed. Writes nothing for an installed program: its
  // installed entries stand, and one in the user's folder would hide them.
  bool Register() const;
  // True when a desktop entry of ours is installed in one of the other data
  // folders, or under the executable's own prefix (<prefix>/bin/nimlo-draw
  // beside <prefix>/share/applications), as `cmake --install` puts it.
  bool IsInstalled() const;
  // Removes what Register writes.
  void Unregister() const;

  // True when a type other than ours claims "*.nmlf" in any of the folders.
  bool IsExtensionClaimedByOther() const;

  QString MimeFilePath() const;
  QString DesktopFilePath() const;
  QString IconPath(int size, bool document) const;

  // The desktop entry and MIME texts for this executable.
  QString DesktopEntryText() const;
  QString MimeTypeText(bool withGlob) const;

  // One Exec argument, quoted as the desktop entry format asks.
  static QString QuoteExecArgument(const QString& argument);

  static const QString kMimeType;
  static const QString kGlob;

 private:
  QString m_dataHome;
  QStringList m_dataDirs;
  QString m_executable;
};
