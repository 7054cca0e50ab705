/*
 * Finds a process's start time in the text of its /proc entry and pairs it with the process id.
 */
#include "app/ProcessIdentity.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>

namespace {

// Fields of /proc/<pid>/stat after the command name: the state is field 3,
// the start time field 22.
constexpr qsizetype kStartTimeAfterName = 22 - 3;

}  // namespace

ProcessIdentity ProcessIdentity::Current() {
  const std::int64_t pid = QCoreApplication::applicationPid();
  // A start time of 0 means that it could not be read.
  return {pid, StartTimeOf(pid).value_or(0)};
}

std::optional<std::uint64_t> ProcessIdentity::StartTimeOf(std::int64_t pid) {
  if (pid <= 0) return std::nullopt;
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return std::nullopt;
  return StartTimeFromStat(stat.readAll());
}

std::optional<std::uint64_t> ProcessIdentity::StartTimeFromStat(const QByteArray& stat) {
  // The last closing parenthesis ends the name, even for a name such as "a) b".
  const qsizetype nameEnd = stat.lastIndexOf(')');
  if (nameEnd < 0 || stat.indexOf('(') < 0 || stat.indexOf('(') > nameEnd) return std::nullopt;
  const QList<QByteArray> fields = stat.mid(nameEnd + 1).simplified().split(' ');
  // With the state at index 0, field 22 sits at index 19, so at least 20 fields are needed.
  if (fields.size() <= kStartTimeAfterName) return std::nullopt;
  bool ok = false;
  const qulonglong start = fields[kStartTimeAfterName].toULongLong(&ok);
  if (!ok) return std::nullopt;
  return start;
}
