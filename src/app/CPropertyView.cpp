#include "app/CPropertyView.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/CStringTable.h"
#include "app/DialogUnits.h"
#include "app/UiFonts.h"
#include "model/CNimloStudioDoc.h"

namespace {

// The margins of the form and the spacing of its rows, in dialog units.
constexpr int kMarginUnits = 7;
constexpr int kSpacingUnits = 3;

}  // namespace

CPropertyView::CPropertyView(QSize formUnits, StringId title, QWidget* parent)
    : QScrollArea(parent), m_form(new QWidget), m_grid(new QGridLayout) {
  const QFont font = ui_fonts::PropertyFormFont();
  m_form->setFont(font);
  const DialogBaseUnits base = dialog_units::BaseUnitsOf(QFontMetrics(font));
  m_templateSize = dialog_units::MapDialogRect(QRect(QPoint(0, 0), formUnits), base).size();
  const QSize margin = dialog_units::MapDialogRect(QRect(0, 0, kMarginUnits, kMarginUnits), base).size();
  const QSize spacing = dialog_units::MapDialogRect(QRect(0, 0, kSpacingUnits, kSpacingUnits), base).size();

  auto* column = new QVBoxLayout(m_form);
  // The form keeps the size FinishForm gives it, whatever the layout would like.
  column->setSizeConstraint(QLayout::SetNoConstraint);
  column->setContentsMargins(margin.width(), margin.height(), margin.width(), margin.height());
  column->setSpacing(spacing.height());
  if (title != 0) {
    m_title = new QLabel(CStringTable::Load(title), m_form);
    m_title->setTextFormat(Qt::PlainText);
    QFont bold = font;
    bold.setBold(true);
    m_title->setFont(bold);
    column->addWidget(m_title);
  }
  m_grid->setHorizontalSpacing(spacing.width());
  m_grid->setVerticalSpacing(spacing.height());
  column->addLayout(m_grid);
  column->addStretch(1);
  m_form->setFixedSize(m_templateSize);
  setWidgetResizable(false);
  setWidget(m_form);
  setFocusPolicy(Qt::ClickFocus);
}

void CPropertyView::FinishForm() {
  // A last column that stretches keeps the controls at their own width;
  // what they need beyond the template widens the form.
  if (m_stretchColumn < 0) {
    m_stretchColumn = m_grid->columnCount();
    m_grid->setColumnStretch(m_stretchColumn, 1);
  }
  m_form->setFixedSize(m_templateSize.expandedTo(m_form->layout()->sizeHint()));
}

CNimloStudioDoc* CPropertyView::Document() const { return dynamic_cast<CNimloStudioDoc*>(GetDocument()); }

void CPropertyView::OnUpdate(CView*, long, void*) {
  Refresh();
  viewport()->update();
}
