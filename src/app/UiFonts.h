#pragma once

#include <QFont>

// The fonts the dialogs and forms ask for by name, with the system's Japanese
// fonts as fall-backs.
namespace ui_fonts {

inline constexpr int kDialogPointSize = 9;

// "MS UI Gothic" 9 pt, the about box's font.
QFont AboutBoxFont();
// "ＭＳ Ｐゴシック" 9 pt, the property form's font.
QFont PropertyFormFont();

}  // namespace ui_fonts
