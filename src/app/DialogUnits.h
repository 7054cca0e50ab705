#pragma once

#include <QRect>

class QFontMetrics;

// Dialog templates give positions in dialog units: a quarter of the dialog
// font's average character width across, an eighth of its height down.
struct DialogBaseUnits {
  int cx = 0;
  int cy = 0;
};

namespace dialog_units {

// The base units of a font: the average width of the 52 Latin letters,
// rounded, and the font's height.
DialogBaseUnits BaseUnitsOf(const QFontMetrics& metrics);

// a * b / c rounded half away from zero, as dialog unit conversion rounds.
int MulDiv(int a, int b, int c);

// A rectangle of dialog units (x, y, width, height) in pixels.
QRect MapDialogRect(const QRect& units, DialogBaseUnits base);

}  // namespace dialog_units
