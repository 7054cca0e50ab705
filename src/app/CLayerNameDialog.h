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
  // Whether the name the dialog gives for the text typed (its blanks at the
  // ends dropped, a line feed among them) holds a control character (C0,
  // DEL or C1), which no layer name may.
  static bool HoldsControlCharacter(const QString& typed);

  // The name the user entered, blanks at either end removed, or nullopt
  // when the user cancelled. Starts from `name`, all of it selected.
  static std::optional<QString> Ask(QWidget* parent, const QString& name);
};
