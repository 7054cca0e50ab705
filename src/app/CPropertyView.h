#pragma once

#include <QScrollArea>
#include <QSize>

#include "framework/CView.h"
#include "framework/StringIds.h"

class CNimloStudioDoc;
class QGridLayout;
class QLabel;

// A property pane: a form of controls under a title, over the document.
// The form keeps its template size (or what its controls need, when more),
// so a smaller pane scrolls over it. The panes show the document anew on
// every update and whenever the frame asks (after input, since the
// canvas's gestures update no other view); each edit through a control is
// one call on the document.
class CPropertyView : public QScrollArea, public CView {
  Q_OBJECT

 public:
  // The form's template in dialog units, and its title (0 for none).
  CPropertyView(QSize formUnits, StringId title, QWidget* parent = nullptr);

  void OnUpdate(CView* sender, long hint, void* hintObject) override;
  // Shows the document as it is now; a control the user is changing keeps
  // what it shows while that matches the document.
  virtual void Refresh() {}

  QWidget* Form() const { return m_form; }
  QLabel* Title() const { return m_title; }

 protected:
  CNimloStudioDoc* Document() const;
  // The grid the pane lays its controls in, below the title: labels in
  // column 0, controls from column 1 on.
  QGridLayout* Grid() const { return m_grid; }
  // Call once the grid is filled, and again when its content changes: the
  // form takes its size.
  void FinishForm();

 private:
  QWidget* m_form;
  QLabel* m_title = nullptr;
  QGridLayout* m_grid;
  QSize m_templateSize;
  int m_stretchColumn = -1;
};
