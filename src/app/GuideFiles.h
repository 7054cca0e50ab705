#pragma once

#include <QString>
#include <QStringList>

// Which copy of the user's guide ヘルプ opens: the guide of the program's
// language (its file name is a text of the string table, so that each
// translation names its own), from the first of the folders that holds it
// (the installed documentation, then the source tree's docs folder for a
// program run from its build); the English guide where no folder holds a
// guide of that language. Free of any window.
namespace guide_files {

// The English guide, which every other language falls back on.
inline constexpr char kEnglishGuide[] = "guide.md";

// The guide to open from `folders`, in order; empty when none holds it.
QString Find(const QString& fileName, const QStringList& folders);

// The documentation folder an installed program has beside it, and the
// source tree's docs folder of this build.
QStringList Folders();

}  // namespace guide_files
