#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "app/ProcessIdentity.h"

// The folder where running programs keep their autosaves, and the rules by
// which one program finds those that nobody will come back for. Free of any
// window.
//
// Each program writes two files named after its identity, "<pid>-<start>":
// the drawing (".nmlf") and a small owner file (".owner") that repeats the
// identity and adds the document's title and the time of the write. An
// autosave is an orphan when its owner is no longer running: no process has
// its id, or the process that has it started at another time. A program
// takes an orphan by renaming its drawing to its own name, which only one of
// two programs starting together can do.
class CAutosaveFolder {
 public:
  // One autosave as its owner file describes it.
  struct Entry {
    ProcessIdentity owner;
    QString title;
    QDateTime written;
    QString drawingPath;
    QString ownerPath;
  };
  // The start time of the process running under a pid, nothing when none runs.
  using Liveness = std::function<std::optional<std::uint64_t>(std::int64_t pid)>;

  // Owner files are a few lines; anything larger is not one of ours.
  static constexpr std::int64_t kMaxOwnerBytes = 4096;

  explicit CAutosaveFolder(QString folder);

  // $XDG_STATE_HOME/NimloDraw/autosave, the state home being ~/.local/state
  // when the variable is unset or not absolute.
  static QString DefaultFolder();

  const QString& Path() const { return m_folder; }
  QString DrawingPath(const ProcessIdentity& owner) const;
  QString OwnerPath(const ProcessIdentity& owner) const;

  // The owner file's text, and back. The title may hold any character.
  static QByteArray OwnerText(const ProcessIdentity& owner, const QString& title, const QDateTime& written);
  // Nothing when the text is not exactly of OwnerText's form.
  static std::optional<Entry> ParseOwnerText(const QByteArray& text);

  // The autosaves whose owner is neither `self` nor another running program,
  // newest first. Owner files that are malformed or do not match their own
  // name are left alone; an orphan's owner file without its drawing is
  // removed.
  std::vector<Entry> FindOrphans(const ProcessIdentity& self, const Liveness& running) const;
  // Renames the orphan's drawing to self's and removes its owner file; false
  // when the drawing is gone, as when another program took it first.
  bool Claim(const Entry& orphan, const ProcessIdentity& self) const;
  // Removes both files of an autosave.
  static void Remove(const QString& drawingPath, const QString& ownerPath);

  // A path as the file functions take it, whatever bytes it holds.
  static std::filesystem::path NativePath(const QString& path);

 private:
  QString BaseName(const ProcessIdentity& owner) const;

  QString m_folder;
};
