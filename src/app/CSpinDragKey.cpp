/*
 * Counts a key up at each new user action on a spin box, watching its events without consuming
 * them.
 */
#include "app/CSpinDragKey.h"

#include <QAbstractSpinBox>
#include <QEvent>
#include <QKeyEvent>

CSpinDragKey::CSpinDragKey(QAbstractSpinBox* box) : QObject(box) { box->installEventFilter(this); }

bool CSpinDragKey::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      ++m_key;
      m_turning = false;
      break;
    case QEvent::KeyPress:
      if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) ++m_key;
      m_turning = false;
      break;
    case QEvent::Wheel:
      // Only the first turn of a run takes a new key: 4 becomes 5, and further turns stay at 5
      // until a key, press or focus change clears m_turning.
      if (!m_turning) ++m_key;
      m_turning = true;
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
