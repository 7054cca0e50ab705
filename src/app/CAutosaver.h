#pragma once

#include <QString>
#include <QTimer>

#include <functional>
#include <future>

#include "app/CAutosaveFolder.h"
#include "app/ProcessIdentity.h"
#include "model/FileResult.h"

class CAnimation;
class CNimloStudioDoc;

// Writes the document to this program's autosave every few seconds while it
// has unsaved changes. The window waits only for a copy of the animation;
// the text is made and written on a thread of its own, one write at a time,
// through the safe writer, so that a program killed mid-write leaves the
// previous autosave whole.
class CAutosaver {
 public:
  // Told why a write failed, when the next tick finds out.
  using FailureReport = std::function<void(const FileResult&)>;

  static constexpr int kDefaultIntervalSeconds = 60;

  CAutosaver(CNimloStudioDoc& document, CAutosaveFolder folder, ProcessIdentity self, FailureReport report);
  // Waits for a write still running; the files stay.
  ~CAutosaver();
  CAutosaver(const CAutosaver&) = delete;
  CAutosaver& operator=(const CAutosaver&) = delete;

  // Seconds between writes; 0 or less turns autosave off.
  void SetInterval(int seconds);
  int IntervalSeconds() const { return m_intervalSeconds; }
  bool IsRunning() const { return m_timer.isActive(); }

  // What the timer does: while autosave is on, the document has unsaved
  // changes and no write is running, starts a write of a copy of the
  // document. True when it started one.
  bool Tick();
  // Waits for the running write, if any, and answers its result (success
  // when there was none).
  FileResult WaitForWrite();
  // Removes this program's autosave, after the write still running.
  void Remove();

  const CAutosaveFolder& Folder() const { return m_folder; }
  const ProcessIdentity& Self() const { return m_self; }

  // The write the worker makes: the drawing, then the owner file naming it.
  // The folder is made when missing.
  static FileResult Write(const CAutosaveFolder& folder, const ProcessIdentity& self, const CAnimation& animation,
                          const QString& title);

 private:
  // Reports the finished write's failure, if any; false while it runs.
  bool CollectFinishedWrite();

  CNimloStudioDoc& m_document;
  CAutosaveFolder m_folder;
  ProcessIdentity m_self;
  FailureReport m_report;
  QTimer m_timer;
  int m_intervalSeconds = 0;
  std::future<FileResult> m_write;
};
