#pragma once

#include <QByteArray>
#include <QString>

// One file of an export, written under a temporary name in the chosen file's
// folder and given the chosen name only when it is complete, so that a
// cancelled or failed export never leaves a partial file under that name and
// an existing file stays intact until the new one replaces it, and then
// hands on its permission bits. A file that took its name can give it back
// (Undo), so that the files of one export take their names all or none. The
// temporary file, or the older file displaced by the new one, goes when the
// object does.
class CExportTarget {
 public:
  explicit CExportTarget(QString finalPath);
  ~CExportTarget();
  CExportTarget(const CExportTarget&) = delete;
  CExportTarget& operator=(const CExportTarget&) = delete;
  CExportTarget(CExportTarget&& other) noexcept;
  CExportTarget& operator=(CExportTarget&&) = delete;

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
  bool Undo();

  QString TemporaryPath() const { return m_temporaryPath; }
  // The chosen name with its links followed.
  QString FinalPath() const { return m_finalPath; }
  // The system's words for the last failure.
  QString ErrorText() const { return m_error; }

 private:
  // What the names hold after Commit.
  enum class Placed {
    No,        // the temporary name holds the new file
    New,       // the chosen name holds the new file; there was nothing before
    OverOld,   // the names swapped: the temporary one holds the older file
    Replaced,  // the older file is gone; there is no way back
    Stuck,     // something that is not a file could not be swapped back
  };

  bool Exchange();
  bool RenamePlainly();
  void Fail(int errnoValue);

  QString m_finalPath;
  QString m_temporaryPath;
  QString m_error;
  Placed m_placed = Placed::No;
};
