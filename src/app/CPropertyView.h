#pragma once

#include <QScrollArea>

#include "framework/CView.h"

class QLabel;

// A property pane: a form of one line of text that edits nothing. The form
// keeps its template size, so a smaller pane scrolls over it.
class CPropertyView : public QScrollArea, public CView {
  Q_OBJECT

 public:
  explicit CPropertyView(QWidget* parent = nullptr);

  void OnUpdate(CView* sender, long hint, void* hintObject) override;

  QWidget* Form() const { return m_form; }
  QLabel* Text() const { return m_text; }

 private:
  QWidget* m_form;
  QLabel* m_text;
};
