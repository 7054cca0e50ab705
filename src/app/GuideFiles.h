#pragma once

#include <QString>
#include <QStringList>

// Which copy of the user's guide ヘルプ opens: the guide in the program's
// language, from the first of the folders that holds it (the installed
// documentation, then the source tree's docs folder for a program run from
// its build). Free of any window.
namespace guide_files {

// The guide's file name for a language code ("ja", "en", ...): the Japanese
// twin for Japanese, the English guide for every other language.
QString FileName(const QString& language);

// The guide to open from `folders`, in order; empty when none holds it.
QString Find(const QString& language, const QStringList& folders);

// The documentation folder an installed program has beside it, and the
// source tree's docs folder of this build.
QStringList Folders();

}  // namespace guide_files
