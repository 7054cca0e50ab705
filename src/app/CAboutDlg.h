#pragma once

#include <QDialog>

class QPushButton;

// The about box, laid out from its template's dialog units with the metrics
// of its font. OK, Esc and the close box end it.
class CAboutDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CAboutDlg(QWidget* parent = nullptr);

  QPushButton* OkButton() const { return m_ok; }

 private:
  QPushButton* m_ok;
};
