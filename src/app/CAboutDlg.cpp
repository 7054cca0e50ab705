/*
 * Builds a fixed-size about box in its constructor: the rectangles are given in dialog units and
 * turned into pixels with base units measured from the box's own font. The texts come from the
 * string table and become labels. The OK button is made partway through the loop over those texts
 * and accepts the dialog.
 */
#include "app/CAboutDlg.h"

#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "app/CStringTable.h"
#include "app/DialogUnits.h"
#include "app/UiFonts.h"

namespace {

constexpr QRect kDialogUnits(0, 0, 235, 78);
constexpr QRect kIconUnits(11, 17, 20, 20);
constexpr QRect kOkUnits(178, 7, 50, 16);
constexpr int kIconPixels = 32;

struct TextLine {
  StringId text;
  QRect units;
};

// In template (tab) order, the OK button standing between the second and
// third line.
constexpr std::array kLines{
    TextLine{IDS_ABOUT_VERSION, QRect(39, 10, 119, 8)},
    TextLine{IDS_ABOUT_AUTHOR, QRect(39, 25, 143, 8)},
    TextLine{IDS_ABOUT_MAIL, QRect(39, 40, 119, 8)},
    TextLine{IDS_ABOUT_WEB, QRect(39, 55, 119, 8)},
};

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent), m_ok(nullptr) {
  setWindowTitle(CStringTable::Load(IDS_ABOUT_CAPTION));
  setFont(ui_fonts::AboutBoxFont());
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  // The font has to be set before this point, since the base units come from its metrics and scale
  // the rectangles below.
  const DialogBaseUnits base = dialog_units::BaseUnitsOf(QFontMetrics(font()));
  setFixedSize(dialog_units::MapDialogRect(kDialogUnits, base).size());

  // A static icon shows the icon at its own size from the control's corner.
  auto* icon = new QLabel(this);
  icon->setPixmap(QIcon(QStringLiteral(":/icons/nimlodraw-32.png")).pixmap(kIconPixels, kIconPixels));
  icon->setGeometry(QRect(dialog_units::MapDialogRect(kIconUnits, base).topLeft(), QSize(kIconPixels, kIconPixels)));

  for (std::size_t i = 0; i < kLines.size(); ++i) {
    auto* label = new QLabel(CStringTable::Load(kLines[i].text), this);
    // Left to itself a label guesses whether its text is rich text; plain text shows characters
    // such as angle brackets as they are.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(dialog_units::MapDialogRect(kLines[i].units, base));
    // Tab order follows the order of creation, so the button is made right after the second label.
    // Until then m_ok is null, so the setFocus call below needs kLines to hold at least two
    // entries.
    if (i == 1) {
      m_ok = new QPushButton(CStringTable::Load(IDS_ABOUT_OK), this);
      m_ok->setGeometry(dialog_units::MapDialogRect(kOkUnits, base));
      m_ok->setDefault(true);
      connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    }
  }
  m_ok->setFocus();
}
