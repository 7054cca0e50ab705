#pragma once

#include <QByteArray>
#include <QString>

#include "model/CSafeFile.h"

// One file of an export, written under a temporary name in the chosen file's
// folder and given the chosen name only when it is complete, so that a
// cancelled or failed export never leaves a partial file under that name and
// an existing file stays intact until the new one replaces it, and then
// hands on its permission bits. A file that took its name can give it back
// (Undo), so that the files of one export take their names all or none. The
// temporary file, or the older file displaced by the new one, goes when the
// object does. CSafeFile does the writing; this speaks export's names and
// words.
class CExportTarget {
 public:
  explicit CExportTarget(const QString& finalPath);

  // Creates the empty temporary file. False with ErrorText() on failure.
  bool Create();
  // Replaces the temporary file's content with data and flushes it to disk.
  bool Write(const QByteArray& data);
  // Gives the temporary file the chosen name; a symbolic link there keeps
  // pointing at the file it names, which takes the data. Only a regular file
  // is ever replaced: anything else found under the name stays there and the
  // commit fails.
  bool Commit();
  // Puts back what the name held before Commit; false when the file system
  // could not keep it (one that cannot swap two names) or it failed.
  bool Undo() { return m_file.Undo(); }

  QString TemporaryPath() const;
  // The chosen name with its links followed.
  QString FinalPath() const;
  // The system's words for the last failure.
  QString ErrorText() const { return m_error; }

 private:
  bool Succeeded(const FileResult& result);

  CSafeFile m_file;
  QString m_error;
};
