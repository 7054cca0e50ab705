#include "app/CPlaybackTimer.h"

#include "model/CNimloStudioDoc.h"

CPlaybackTimer::CPlaybackTimer(CNimloStudioDoc& doc, QObject* parent) : QObject(parent), m_doc(doc) {
  m_timer.setSingleShot(true);
  // A coarse timer may fire a few milliseconds early, before the frame
  // changes, and then late for it.
  m_timer.setTimerType(Qt::PreciseTimer);
  connect(&m_timer, &QTimer::timeout, this, &CPlaybackTimer::OnTimer);
}

void CPlaybackTimer::Sync() {
  if (m_doc.IsPlaying()) {
    m_timer.start(m_doc.TimeToNextFrame());
  } else {
    m_timer.stop();
  }
}

void CPlaybackTimer::OnTimer() {
  m_doc.OnPlaybackTick();
  Sync();
}
