/*
 * Edits a copy of the onion skin settings in a form and hands the result back on request. The
 * counts and the opacity live in their spin boxes, the two colours in m_beforeRgb and m_afterRgb,
 * since a button shows its colour only as an icon. A click on a colour button goes through
 * ChooseColour to SetColour, which stores the colour and then redraws the swatch, so member and
 * icon stay in step. Settings() reads the same after OK and after Cancel, so the caller has to
 * look at the dialog's result first.
 */
#include "app/COnionSkinDialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>

#include "app/CStringTable.h"

namespace {

// The square of colour on a colour button, in pixels.
constexpr int kSwatchSide = 16;

QSpinBox* CountBox(QWidget* parent) {
  auto* box = new QSpinBox(parent);
  box->setRange(0, OnionSkinSettings::kMaxCount);
  box->setSuffix(CStringTable::Load(IDS_ONION_SKIN_KEYFRAMES));
  return box;
}

}  // namespace

COnionSkinDialog::COnionSkinDialog(const OnionSkinSettings& settings, QWidget* parent)
    : QDialog(parent),
      m_before(CountBox(this)),
      m_after(CountBox(this)),
      m_farthest(new QSpinBox(this)),
      m_beforeColour(new QPushButton(CStringTable::Load(IDS_ONION_SKIN_BEFORE_COLOUR), this)),
      m_afterColour(new QPushButton(CStringTable::Load(IDS_ONION_SKIN_AFTER_COLOUR), this)) {
  using Side = OnionSkinSettings::Side;
  setWindowTitle(CStringTable::Load(IDS_ONION_SKIN_TITLE));
  m_farthest->setRange(0, OnionSkinSettings::kOpaque);
  m_farthest->setSuffix(CStringTable::Load(IDS_UNIT_PERCENT));
  // Normalized before it is shown, so that the form starts from the same kind of values that
  // Settings() gives back.
  const OnionSkinSettings shown = settings.Normalized();
  m_before->setValue(shown.before);
  m_after->setValue(shown.after);
  m_farthest->setValue(shown.farthestOpacity);
  m_beforeRgb = shown.beforeColour;
  m_afterRgb = shown.afterColour;

  auto* form = new QFormLayout(this);
  form->addRow(CStringTable::Load(IDS_ONION_SKIN_BEFORE), m_before);
  // The empty label puts the button in the field column, right under the count of its side.
  form->addRow(QString(), m_beforeColour);
  form->addRow(CStringTable::Load(IDS_ONION_SKIN_AFTER), m_after);
  form->addRow(QString(), m_afterColour);
  form->addRow(CStringTable::Load(IDS_ONION_SKIN_FARTHEST), m_farthest);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_beforeColour, &QPushButton::clicked, this, [this] { ChooseColour(Side::Before); });
  connect(m_afterColour, &QPushButton::clicked, this, [this] { ChooseColour(Side::After); });
  // The swatches need the colours taken from the settings above; drawn earlier, they would show
  // the members' defaults.
  ShowColour(Side::Before);
  ShowColour(Side::After);
}

OnionSkinSettings COnionSkinDialog::Settings() const {
  return OnionSkinSettings{m_before->value(), m_after->value(), m_beforeRgb, m_afterRgb, m_farthest->value()}
      .Normalized();
}

QPushButton* COnionSkinDialog::ColourButton(OnionSkinSettings::Side side) const {
  return side == OnionSkinSettings::Side::Before ? m_beforeColour : m_afterColour;
}

void COnionSkinDialog::SetColour(OnionSkinSettings::Side side, QRgb colour) {
  (side == OnionSkinSettings::Side::Before ? m_beforeRgb : m_afterRgb) = colour;
  ShowColour(side);
}

void COnionSkinDialog::ChooseColour(OnionSkinSettings::Side side) {
  const QRgb current = side == OnionSkinSettings::Side::Before ? m_beforeRgb : m_afterRgb;
  const QColor chosen =
      QColorDialog::getColor(QColor::fromRgb(current), this, CStringTable::Load(IDS_ONION_SKIN_COLOUR_TITLE));
  // Cancelling the chooser gives an invalid colour, and the old one stays. rgb() sets full alpha,
  // so a chosen colour is opaque.
  if (chosen.isValid()) SetColour(side, chosen.rgb());
}

void COnionSkinDialog::ShowColour(OnionSkinSettings::Side side) {
  QPixmap swatch(kSwatchSide, kSwatchSide);
  swatch.fill(QColor::fromRgb(side == OnionSkinSettings::Side::Before ? m_beforeRgb : m_afterRgb));
  ColourButton(side)->setIcon(QIcon(swatch));
}
