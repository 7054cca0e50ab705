#include "app/CRecentFileList.h"

#include <QSettings>

#include "app/LocalFileNames.h"

namespace {

const QString kSection = QStringLiteral("Recent File List");

QString EntryKey(int index) { return QStringLiteral("File%1").arg(index + 1); }

}  // namespace

CRecentFileList::CRecentFileList(int capacity) : m_capacity(capacity) {}

void CRecentFileList::Add(const QString& path) {
  if (path.isEmpty() || m_capacity <= 0) return;
  const QString absolute = local_file_names::Absolute(path);
  m_files.removeAll(absolute);
  m_files.prepend(absolute);
  while (m_files.size() > m_capacity) m_files.removeLast();
}

void CRecentFileList::Remove(int index) {
  if (index >= 0 && index < Size()) m_files.removeAt(index);
}

QString CRecentFileList::At(int index) const { return index >= 0 && index < Size() ? m_files.at(index) : QString(); }

QString CRecentFileList::MenuText(int index) const {
  QString path = local_file_names::ForDisplay(At(index));
  path.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return QStringLiteral("&%1 %2").arg(index + 1).arg(path);
}

void CRecentFileList::ReadList(QSettings& settings) {
  m_files.clear();
  settings.beginGroup(kSection);
  for (int i = 0; i < m_capacity; ++i) {
    const QVariant value = settings.value(EntryKey(i));
    // A name that is not UTF-8 is kept as its bytes; see WriteList.
    const QString path = value.typeId() == QMetaType::QByteArray ? local_file_names::FromBytes(value.toByteArray())
                                                                 : value.toString();
    if (!path.isEmpty() && !m_files.contains(path)) m_files.append(path);
  }
  settings.endGroup();
}

void CRecentFileList::WriteList(QSettings& settings) const {
  settings.beginGroup(kSection);
  // The group holds the list and nothing else: entries past the end of a
  // shorter list, or beyond the capacity from a version that kept more, go.
  settings.remove(QString());
  for (int i = 0; i < Size(); ++i) {
    const QString& file = m_files.at(i);
    if (local_file_names::HasRawBytes(file)) {
      // Text settings would turn the raw bytes into replacement characters.
      settings.setValue(EntryKey(i), local_file_names::ToBytes(file));
    } else {
      settings.setValue(EntryKey(i), file);
    }
  }
  settings.endGroup();
}
