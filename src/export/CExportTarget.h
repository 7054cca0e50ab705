#pragma once

#include <QByteArray>
#include <QString>

// One file of an export, written under a temporary name in the chosen file's
// folder and given the chosen name only when it is complete, so that a
// cancelled or failed export never leaves a partial file under that name and
// an existing file stays intact until the new one replaces it, and then
// hands on its permission bits. The temporary
// file goes when the object does, unless committed.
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
  // pointing at the file it names, which takes the data.
  bool Commit();

  QString TemporaryPath() const { return m_temporaryPath; }
  QString FinalPath() const { return m_finalPath; }
  // The system's words for the last failure.
  QString ErrorText() const { return m_error; }

 private:
  void Fail(int errnoValue);

  QString m_finalPath;
  QString m_temporaryPath;
  QString m_error;
  bool m_committed = false;
};
