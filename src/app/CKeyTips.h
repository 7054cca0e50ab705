#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QWidget;

// Shows a button's tooltip with its key after it ("楕円ツール (O)") while the
// tooltip the button and its action carry stays the command's own text.
class CKeyTips : public QObject {
 public:
  explicit CKeyTips(QObject* parent) : QObject(parent) {}

  // Until the button goes, its tooltip shows `keyText` after the tip.
  void Watch(QWidget* button, const QString& keyText);
  // The text a tooltip with a key shows.
  static QString WithKey(const QString& tip, const QString& keyText);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QHash<QObject*, QString> m_keys;
};
