/*
 * Answers the tooltip events of watched buttons itself, joining tip and key only at that moment,
 * so that a tip changed later is followed.
 */
#include "app/CKeyTips.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

void CKeyTips::Watch(QWidget* button, const QString& keyText) {
  m_keys.insert(button, keyText);
  button->installEventFilter(this);
  // Drops the entry with its button, so that no dead pointer stays as a key.
  connect(button, &QObject::destroyed, this, [this](QObject* gone) { m_keys.remove(gone); });
}

QString CKeyTips::WithKey(const QString& tip, const QString& keyText) {
  return QStringLiteral("%1 (%2)").arg(tip, keyText);
}

bool CKeyTips::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip || !m_keys.contains(watched)) return QObject::eventFilter(watched, event);
  auto* button = static_cast<QWidget*>(watched);
  const auto* help = static_cast<QHelpEvent*>(event);
  if (button->toolTip().isEmpty()) return QObject::eventFilter(watched, event);
  QToolTip::showText(help->globalPos(), WithKey(button->toolTip(), m_keys.value(watched)), button);
  // Passed on, the event would bring up the plain tip.
  return true;
}
