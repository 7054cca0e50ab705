/*
 * Shows the document's style summary in a form and turns each user change into a style_edits::Edit
 * that sets one field. Refresh copies StyleShown into m_shown and from there into the widgets; the
 * click and value handlers build an Edit, and ApplyEdit hands it to the document and refreshes
 * again. Updates made by Refresh must not come back as edits, so the widgets it sets are
 * signal-blocked and the check boxes are wired to clicked, which Qt emits for user action and not
 * for setCheckState. An empty optional in m_shown stands for a mixed field.
 */
#include "app/CStylePane.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

#include "app/CSpinDragKey.h"
#include "app/CStringTable.h"
#include "app/RgbaColours.h"
#include "model/CNimloStudioDoc.h"

namespace {

constexpr QSize kFormUnits(140, 80);
constexpr QSize kSwatchSize(16, 16);
constexpr int kWidthDecimals = 2;
constexpr double kWidthStep = 1.0;
// Below every width: the spin box shows the mixed text there.
constexpr double kMixedWidth = -1.0;
// The fill a first tick of the fill box gives.
constexpr Rgba kFirstFill{255, 255, 255, 255};

QColor Initial(const std::optional<Rgba>& colour, Rgba otherwise) {
  return rgba_colours::ToQColor(colour.value_or(otherwise));
}

// Tristate is on only while the value is mixed. A click on a partly checked box moves it to
// checked, and once the value is known again clicks go between two states, so the user can't
// choose "mixed".
void ShowTriState(QCheckBox* box, std::optional<bool> value) {
  const QSignalBlocker quiet(box);
  box->setTristate(!value.has_value());
  box->setCheckState(!value ? Qt::PartiallyChecked : (*value ? Qt::Checked : Qt::Unchecked));
}

}  // namespace

// m_widthKey is built from m_width, so the header has to declare m_width before it.
CStylePane::CStylePane(QWidget* parent)
    : CPropertyView(kFormUnits, IDS_PANE_STYLE_TITLE, parent),
      m_stroke(new QPushButton(Form())),
      m_width(new QDoubleSpinBox(Form())),
      m_widthKey(new CSpinDragKey(m_width)),
      m_fillCheck(new QCheckBox(CStringTable::Load(IDS_STYLE_FILL), Form())),
      m_fill(new QPushButton(Form())),
      m_closed(new QCheckBox(CStringTable::Load(IDS_STYLE_CLOSED), Form())),
      m_lastFill(kFirstFill) {
  m_chooseColour = [this](const QColor& initial, const QString& title) -> std::optional<QColor> {
    const QColor chosen = QColorDialog::getColor(initial, this, title, QColorDialog::ShowAlphaChannel);
    // A cancelled dialog returns an invalid colour, which becomes an empty result so that the
    // callers leave the style alone.
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
  };
  auto* strokeLabel = new QLabel(CStringTable::Load(IDS_STYLE_STROKE), Form());
  strokeLabel->setBuddy(m_stroke);
  auto* widthLabel = new QLabel(CStringTable::Load(IDS_STYLE_WIDTH), Form());
  widthLabel->setBuddy(m_width);
  for (QPushButton* button : {m_stroke, m_fill}) button->setIconSize(kSwatchSize);
  m_stroke->setAccessibleName(CStringTable::Load(IDS_STYLE_STROKE_DIALOG));
  m_fill->setAccessibleName(CStringTable::Load(IDS_STYLE_FILL_DIALOG));
  m_width->setDecimals(kWidthDecimals);
  // The model keeps widths as integers, kWidthScale of them to one unit of the box, so its limit
  // is divided here and each shown width in ShowWidth.
  m_width->setRange(0.0, static_cast<double>(PathStyle::kMaxWidth) / PathStyle::kWidthScale);
  m_width->setSingleStep(kWidthStep);
  // A typed width counts once it is complete, not at every digit.
  m_width->setKeyboardTracking(false);

  QGridLayout* grid = Grid();
  grid->addWidget(strokeLabel, 0, 0);
  grid->addWidget(m_stroke, 0, 1);
  grid->addWidget(widthLabel, 1, 0);
  grid->addWidget(m_width, 1, 1);
  grid->addWidget(m_fillCheck, 2, 0);
  grid->addWidget(m_fill, 2, 1);
  grid->addWidget(m_closed, 3, 0, 1, 2);
  FinishForm();
  setTabOrder(m_stroke, m_width);
  setTabOrder(m_width, m_fillCheck);
  setTabOrder(m_fillCheck, m_fill);
  setTabOrder(m_fill, m_closed);

  connect(m_stroke, &QPushButton::clicked, this, &CStylePane::ChooseStrokeColour);
  connect(m_fill, &QPushButton::clicked, this, &CStylePane::ChooseFillColour);
  connect(m_width, &QDoubleSpinBox::valueChanged, this, &CStylePane::OnWidthChanged);
  connect(m_fillCheck, &QCheckBox::clicked, this, &CStylePane::OnFillClicked);
  connect(m_closed, &QCheckBox::clicked, this, &CStylePane::OnClosedClicked);
}

void CStylePane::Refresh() {
  CNimloStudioDoc* doc = Document();
  if (doc == nullptr) return;
  m_shown = doc->StyleShown();
  // The paths of a locked layer keep their style.
  Form()->setEnabled(m_shown.pathCount == 0 || doc->CanEditDrawing());
  ShowColour(m_stroke, m_shown.stroke);
  ShowWidth(m_shown.widthMilli);
  // m_shown.fill is nested: the outer optional is empty when the paths disagree, the inner one
  // when they agree on having no fill.
  const std::optional<bool> filled =
      m_shown.fill ? std::optional<bool>(m_shown.fill->has_value()) : std::optional<bool>();
  ShowTriState(m_fillCheck, filled);
  // m_lastFill changes only when a real fill is shown, so it outlives an untick: red paths
  // unticked still show red on the button, and the next tick gives red back.
  if (m_shown.fill && m_shown.fill->has_value()) m_lastFill = **m_shown.fill;
  ShowColour(m_fill, m_shown.fill ? std::optional<Rgba>(m_lastFill) : std::nullopt);
  ShowTriState(m_closed, m_shown.closed);
}

void CStylePane::ShowWidth(const std::optional<std::int32_t>& widthMilli) {
  // Only what differs is set: the spin box rewrites its text at every
  // change, which would throw away what the user is typing.
  const QSignalBlocker quiet(m_width);
  if (!widthMilli) {
    // The minimum doubles as the record of what the box shows: -1 for mixed, 0 for a width. If
    // mixed is up already, nothing is touched.
    if (m_width->minimum() == kMixedWidth) return;
    // The minimum goes down first because setValue clamps to the range and would turn -1 into 0.
    // The box then shows the special text, as it does whenever its value equals its minimum.
    m_width->setMinimum(kMixedWidth);
    m_width->setSpecialValueText(CStringTable::Load(IDS_STYLE_MIXED));
    m_width->setValue(kMixedWidth);
    return;
  }
  if (m_width->minimum() != 0.0) {
    // The special text has to go, or a real width of 0, which is the minimum again, would read as
    // mixed.
    m_width->setSpecialValueText(QString());
    m_width->setMinimum(0.0);
  }
  const double units = static_cast<double>(*widthMilli) / PathStyle::kWidthScale;
  if (m_width->value() != units) m_width->setValue(units);
}

void CStylePane::ShowColour(QPushButton* button, const std::optional<Rgba>& colour) {
  const QString text = colour ? rgba_colours::Name(*colour) : CStringTable::Load(IDS_STYLE_MIXED);
  // The text stands for the colour shown, so an equal name spares drawing the swatch again.
  if (button->text() == text) return;
  button->setText(text);
  button->setIcon(colour ? rgba_colours::Swatch(*colour, kSwatchSize) : QIcon());
}

// Only the width handler passes a merge key; colour and check box edits go with the default 0.
void CStylePane::ApplyEdit(const style_edits::Edit& edit, std::uint64_t mergeKey) {
  if (CNimloStudioDoc* doc = Document()) doc->EditStyle(edit, mergeKey);
  // A change of the style to come alone updates no view.
  Refresh();
}

void CStylePane::ChooseStrokeColour() {
  const std::optional<QColor> chosen =
      m_chooseColour(Initial(m_shown.stroke, Rgba::Black()), CStringTable::Load(IDS_STYLE_STROKE_DIALOG));
  if (!chosen) return;
  style_edits::Edit edit;
  edit.stroke = rgba_colours::FromQColor(*chosen);
  ApplyEdit(edit);
}

void CStylePane::ChooseFillColour() {
  const std::optional<QColor> chosen =
      m_chooseColour(rgba_colours::ToQColor(m_lastFill), CStringTable::Load(IDS_STYLE_FILL_DIALOG));
  if (!chosen) return;
  // Kept before the edit so that the button and the next tick use this colour. Choosing one also
  // fills paths that had no fill, because the edit carries the colour whatever the box says.
  m_lastFill = rgba_colours::FromQColor(*chosen);
  style_edits::Edit edit;
  edit.fill = m_lastFill;
  ApplyEdit(edit);
}

void CStylePane::OnWidthChanged(double units) {
  // While mixed is shown the range reaches down to -1, so a value such as -0.5 can arrive; it is
  // no width. One step up from -1 gives 0, which is a width and is applied to all the paths shown.
  if (units < 0.0) return;
  style_edits::Edit edit;
  edit.widthMilli = style_edits::WidthFromUnits(units);
  ApplyEdit(edit, m_widthKey->Key());
}

void CStylePane::OnFillClicked() {
  style_edits::Edit edit;
  // Qt changes the state before it emits clicked, so this reads the new state. Unticked sends an
  // empty colour, meaning no fill.
  edit.fill = m_fillCheck->checkState() == Qt::Unchecked ? std::optional<Rgba>() : std::optional<Rgba>(m_lastFill);
  ApplyEdit(edit);
}

void CStylePane::OnClosedClicked() {
  style_edits::Edit edit;
  edit.closed = m_closed->checkState() != Qt::Unchecked;
  ApplyEdit(edit);
}
