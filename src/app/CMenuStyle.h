#pragma once

#include <QProxyStyle>

// The style of the menu bar's pop-ups: the toolkit's own, except that a
// greyed item can be highlighted, so that its prompt shows in the status bar
// while the pointer or the arrow keys rest on it. It still cannot be chosen.
class CMenuStyle : public QProxyStyle {
  Q_OBJECT

 public:
  using QProxyStyle::QProxyStyle;

  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
};
