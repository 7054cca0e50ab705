#pragma once

#include <QString>
#include <optional>

class QWidget;

// The small dialog that asks for a layer's new name.
class CLayerNameDialog {
 public:
  // The longest name the dialog takes, in characters: short enough that any
  // text of that length fits the layers' limit in bytes of UTF-8.
  static int MaxNameLength();

  // The name the user entered, blanks at either end removed, or nullopt
  // when the user cancelled. Starts from `name`, all of it selected.
  static std::optional<QString> Ask(QWidget* parent, const QString& name);
};
