/*
 * Builds both fonts through one helper, so that they differ only in the family asked for first.
 */
#include "app/UiFonts.h"

#include <QStringList>

namespace ui_fonts {
namespace {

QFont Named(const QString& family) {
  QFont font;
  // The order matters: a later family serves only where the earlier ones do not.
  font.setFamilies({family, QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
  font.setPointSize(kDialogPointSize);
  return font;
}

}  // namespace

QFont AboutBoxFont() { return Named(QStringLiteral("MS UI Gothic")); }
QFont PropertyFormFont() { return Named(QStringLiteral("ＭＳ Ｐゴシック")); }

}  // namespace ui_fonts
