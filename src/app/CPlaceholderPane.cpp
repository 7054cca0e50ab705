/*
 * Shows a name centred on white, takes the focus on a click and only repaints when the document
 * changes.
 */
#include "app/CPlaceholderPane.h"

CPlaceholderPane::CPlaceholderPane(const QString& name, QWidget* parent) : QLabel(name, parent) {
  setAlignment(Qt::AlignCenter);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, Qt::white);
  setPalette(colours);
  setFocusPolicy(Qt::ClickFocus);
}

void CPlaceholderPane::OnUpdate(CView*, long, void*) { update(); }
