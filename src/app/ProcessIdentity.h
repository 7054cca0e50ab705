#pragma once

#include <QByteArray>

#include <cstdint>
#include <optional>

// A running program as the system knows it: its process id, and the time it
// started (in clock ticks since the machine started, as /proc tells it).
// The id alone is not enough: the system hands a dead program's id to a new
// process sooner or later, but never with the same start time.
struct ProcessIdentity {
  std::int64_t pid = 0;
  std::uint64_t startTime = 0;

  // This program.
  static ProcessIdentity Current();
  // The start time of the process running under pid, or nothing when no
  // process runs under it (or the system does not tell).
  static std::optional<std::uint64_t> StartTimeOf(std::int64_t pid);
  // The start time in the text of /proc/<pid>/stat: its 22nd field, counted
  // after the command name in parentheses, which may itself hold spaces and
  // parentheses. Nothing when the text is not of that form.
  static std::optional<std::uint64_t> StartTimeFromStat(const QByteArray& stat);

  friend bool operator==(const ProcessIdentity&, const ProcessIdentity&) = default;
};
