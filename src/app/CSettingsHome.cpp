/*
 * Fixes the names and the path of the user's settings file and brings older settings over before
 * they are read. FilePath and OldFilePath differ only in the organisation folder; TakeOverOld
 * copies from one to the other, and Open runs it before it makes the QSettings.
 */
#include "app/CSettingsHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

const QString CSettingsHome::kOrganisation = QStringLiteral("NimloDraw");
const QString CSettingsHome::kApplication = QStringLiteral("NimloDraw");

namespace {

// The organisation name earlier versions used.
const QString kOldOrganisation = QStringLiteral("アプリケーション ウィザードで生成されたローカル アプリケーション");
const QString kFileSuffix = QStringLiteral(".conf");

QString SettingsFile(const QString& configFolder, const QString& organisation) {
  return configFolder + QLatin1Char('/') + organisation + QLatin1Char('/') + CSettingsHome::kApplication + kFileSuffix;
}

}  // namespace

QString CSettingsHome::FilePath(const QString& configFolder) { return SettingsFile(configFolder, kOrganisation); }

QString CSettingsHome::OldFilePath(const QString& configFolder) { return SettingsFile(configFolder, kOldOrganisation); }

bool CSettingsHome::TakeOverOld(const QString& configFolder) {
  const QString target = FilePath(configFolder);
  const QString old = OldFilePath(configFolder);
  // An existing target wins, so a later start does not put the old file over settings changed
  // since.
  if (QFileInfo::exists(target) || !QFileInfo(old).isFile()) return false;
  // QFile::copy creates no folders, so the target's folder has to exist first.
  if (!QDir().mkpath(QFileInfo(target).absolutePath())) return false;
  // QFile::copy writes a temporary file and renames it, so a failed copy
  // leaves nothing that would pass for taken-over settings.
  return QFile::copy(old, target);
}

void CSettingsHome::NameApplication() {
  QCoreApplication::setOrganizationName(kOrganisation);
  QCoreApplication::setApplicationName(kApplication);
}

std::unique_ptr<QSettings> CSettingsHome::Open() {
  // Has to come before the QSettings object, which would otherwise start without the old values.
  TakeOverOld(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, kOrganisation, kApplication);
}
