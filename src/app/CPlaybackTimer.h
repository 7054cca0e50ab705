#pragma once

#include <QObject>
#include <QTimer>

class CNimloStudioDoc;

// Wakes the document's playback when its next frame is due. The model keeps
// the time and the frames; this is the toolkit timer it cannot own.
class CPlaybackTimer : public QObject {
  Q_OBJECT

 public:
  explicit CPlaybackTimer(CNimloStudioDoc& doc, QObject* parent = nullptr);

  // Sets the timer for the document's next frame while it plays, stops it
  // otherwise. Called after anything that may start or stop playback.
  void Sync();
  bool IsActive() const { return m_timer.isActive(); }
  // One wake-up, as the timer gives it: the frame due is shown, and the
  // timer set for the next one.
  void OnTimer();

 private:
  CNimloStudioDoc& m_doc;
  QTimer m_timer;
};
