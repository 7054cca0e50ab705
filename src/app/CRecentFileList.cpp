#include "app/CRecentFileList.h"

#include <QFileInfo>
#include <QSettings>

namespace {

const QString kSection = QStringLiteral("Recent File List");

QString EntryKey(int index) { return QStringLiteral("File%1").arg(index + 1); }

}  // namespace

CRecentFileList::CRecentFileList(int capacity) : m_capacity(capacity) {}

void CRecentFileList::Add(const QString& path) {
  if (path.isEmpty() || m_capacity <= 0) return;
  const QString absolute = QFileInfo(path).absoluteFilePath();
  m_files.removeAll(absolute);
  m_files.prepend(absolute);
  while (m_files.size() > m_capacity) m_files.removeLast();
}

void CRecentFileList::Remove(int index) {
  if (index >= 0 && index < Size()) m_files.removeAt(index);
}

QString CRecentFileList::At(int index) const { return index >= 0 && index < Size() ? m_files.at(index) : QString(); }

QString CRecentFileList::MenuText(int index) const {
  QString path = At(index);
  path.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return QStringLiteral("&%1 %2").arg(index + 1).arg(path);
}

void CRecentFileList::ReadList(QSettings& settings) {
  m_files.clear();
  settings.beginGroup(kSection);
  for (int i = 0; i < m_capacity; ++i) {
    const QString path = settings.value(EntryKey(i)).toString();
    if (!path.isEmpty() && !m_files.contains(path)) m_files.append(path);
  }
  settings.endGroup();
}

void CRecentFileList::WriteList(QSettings& settings) const {
  settings.beginGroup(kSection);
  // The group holds the list and nothing else: entries past the end of a
  // shorter list, or beyond the capacity from a version that kept more, go.
  settings.remove(QString());
  for (int i = 0; i < Size(); ++i) settings.setValue(EntryKey(i), m_files.at(i));
  settings.endGroup();
}
