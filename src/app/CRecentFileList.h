#pragma once

#include <QString>
#include <QStringList>

class QSettings;

// The most recently opened or saved files, newest first, without repeats.
class CRecentFileList {
 public:
  explicit CRecentFileList(int capacity);

  // Puts the file at the front (absolute path), dropping an older entry of the
  // same file and the oldest entry beyond the capacity.
  void Add(const QString& path);
  void Remove(int index);
  int Size() const { return static_cast<int>(m_files.size()); }
  int Capacity() const { return m_capacity; }
  QString At(int index) const;
  const QStringList& Files() const { return m_files; }

  // Menu text of an entry: "&1 path", with the path's ampersands doubled so
  // that they show rather than become mnemonics.
  QString MenuText(int index) const;

  // Reads and writes group "Recent File List", keys "File1".."FileN"; writing
  // leaves no other key in the group.
  void ReadList(QSettings& settings);
  void WriteList(QSettings& settings) const;

 private:
  int m_capacity;
  QStringList m_files;
};
