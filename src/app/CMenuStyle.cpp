#include "app/CMenuStyle.h"

#include <QPainter>
#include <QStyleOption>

int CMenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* returnData) const {
  if (hint == SH_Menu_AllowActiveAndDisabled) return 1;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

// Styles paint the highlight of enabled items only; a highlighted greyed item
// gets the same bar under its grey text, so that the user sees which item the
// prompt belongs to.
void CMenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
  if (element == CE_MenuItem && option->state.testFlag(State_Selected) && !option->state.testFlag(State_Enabled)) {
    painter->fillRect(option->rect, option->palette.brush(QPalette::Active, QPalette::Highlight));
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}
