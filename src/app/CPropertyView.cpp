#include "app/CPropertyView.h"

#include <QFontMetrics>
#include <QLabel>

#include "app/CStringTable.h"
#include "app/DialogUnits.h"
#include "app/UiFonts.h"

namespace {

// The form template in dialog units.
constexpr QRect kFormUnits(0, 0, 320, 200);
constexpr QRect kTextUnits(24, 42, 280, 8);

}  // namespace

CPropertyView::CPropertyView(QWidget* parent)
    : QScrollArea(parent), m_form(new QWidget), m_text(new QLabel(CStringTable::Load(IDS_PROPERTY_FORM_TEXT), m_form)) {
  const QFont font = ui_fonts::PropertyFormFont();
  m_form->setFont(font);
  const DialogBaseUnits base = dialog_units::BaseUnitsOf(QFontMetrics(font));
  m_form->setFixedSize(dialog_units::MapDialogRect(kFormUnits, base).size());
  m_text->setGeometry(dialog_units::MapDialogRect(kTextUnits, base));
  m_text->setTextFormat(Qt::PlainText);
  setWidgetResizable(false);
  setWidget(m_form);
  setFocusPolicy(Qt::ClickFocus);
}

void CPropertyView::OnUpdate(CView*, long, void*) { viewport()->update(); }
