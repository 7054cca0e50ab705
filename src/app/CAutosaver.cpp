/*
 * Saves a modified document in the background at a fixed interval. The timer calls Tick, which
 * collects the result of the last write, copies the animation and hands the copy to Write on a
 * worker thread. m_write holds that worker's result and keeps writes from overlapping: a new one
 * starts once the old future has been emptied.
 */
#include "app/CAutosaver.h"

#include <QDateTime>
#include <QDir>

#include <chrono>
#include <utility>

#include "app/LocalFileNames.h"
#include "model/CAnimation.h"
#include "model/CAnimationFile.h"
#include "model/CNimloStudioDoc.h"
#include "model/CSafeFile.h"

namespace {

constexpr int kMillisecondsPerSecond = 1000;

}  // namespace

CAutosaver::CAutosaver(CNimloStudioDoc& document, CAutosaveFolder folder, ProcessIdentity self, FailureReport report)
    : m_document(document), m_folder(std::move(folder)), m_self(self), m_report(std::move(report)) {
  QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { Tick(); });
}

CAutosaver::~CAutosaver() {
  if (m_write.valid()) m_write.wait();
}

void CAutosaver::SetInterval(int seconds) {
  m_intervalSeconds = seconds > 0 ? seconds : 0;
  if (m_intervalSeconds == 0) {
    m_timer.stop();
    return;
  }
  // The product is formed in 64 bits, because an int would overflow above 2,147,483 seconds.
  m_timer.start(std::chrono::milliseconds{static_cast<qint64>(m_intervalSeconds) * kMillisecondsPerSecond});
}

bool CAutosaver::CollectFinishedWrite() {
  if (!m_write.valid()) return true;
  // A wait of zero seconds just asks for the state, so the window's thread is not held up by a
  // slow disk.
  if (m_write.wait_for(std::chrono::seconds{0}) != std::future_status::ready) return false;
  // Taking the result empties the future, so one failure is reported once.
  const FileResult result = m_write.get();
  if (!result.Ok() && m_report) m_report(result);
  return true;
}

bool CAutosaver::Tick() {
  if (m_intervalSeconds == 0 || !m_document.IsModified()) return false;
  if (!CollectFinishedWrite()) return false;
  // The copy is all the window waits for; the worker owns it from here on.
  CAnimation copy = m_document.GetAnimation();
  QString title =
      local_file_names::ForDisplay(local_file_names::FromBytes(QByteArray::fromStdString(m_document.GetTitle())));
  // The lambda holds its own copies and nothing of `this`, so later edits to the document cannot
  // reach the worker. m_write is empty here; assigning over an unfinished std::async future would
  // block until it ended.
  m_write =
      std::async(std::launch::async, [folder = m_folder, self = m_self, animation = std::move(copy),
                                      title = std::move(title)] { return Write(folder, self, animation, title); });
  return true;
}

// A failure taken here goes to the caller and not to m_report, since the future is empty
// afterwards.
FileResult CAutosaver::WaitForWrite() {
  if (!m_write.valid()) return {};
  return m_write.get();
}

void CAutosaver::Remove() {
  // Without this wait a worker still running could write the files again after they were removed.
  WaitForWrite();
  CAutosaveFolder::Remove(m_folder.DrawingPath(m_self), m_folder.OwnerPath(m_self));
}

FileResult CAutosaver::Write(const CAutosaveFolder& folder, const ProcessIdentity& self, const CAnimation& animation,
                             const QString& title) {
  if (!QDir().mkpath(folder.Path())) return FileResult::Failure(FileError::CannotWrite);
  // The drawing goes first and a failure ends the write, so no owner file is written for a drawing
  // that was not saved.
  const FileResult drawing = CAnimationFile::Save(CAutosaveFolder::NativePath(folder.DrawingPath(self)), animation);
  if (!drawing.Ok()) return drawing;
  const QByteArray owner = CAutosaveFolder::OwnerText(self, title, QDateTime::currentDateTimeUtc());
  return CSafeFile::WriteAtomically(CAutosaveFolder::NativePath(folder.OwnerPath(self)),
                                    std::string_view(owner.constData(), static_cast<std::size_t>(owner.size())));
}
