#pragma once

#include <QLabel>

#include "framework/CView.h"

// Stands where a view that is not part of this build yet will go: a plain
// pane with its name, attached to the document like any view.
class CPlaceholderPane : public QLabel, public CView {
  Q_OBJECT

 public:
  CPlaceholderPane(const QString& name, QWidget* parent = nullptr);

  void OnUpdate(CView* sender, long hint, void* hintObject) override;
};
