/*
 * Shows and edits the edited layer's name, lock, visibility and opacity, and the tween at the
 * edited cell. Refresh copies the document's state into the controls. The slots go the other way:
 * they hand the user's change to the document, then call Refresh, so that the controls end up
 * showing what the document holds. Values set by Refresh must not come back as edits.
 */
#include "app/CLayerPane.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include "app/CLayerNameDialog.h"
#include "app/CSpinDragKey.h"
#include "app/CStringTable.h"
#include "model/CNimloStudioDoc.h"

namespace {

constexpr QSize kFormUnits(140, 170);
// A custom curve's handles: x within the curve's span, y as far as it may
// overshoot, typed to thousandths.
constexpr double kHandleStep = 0.05;
constexpr int kHandleDecimals = 3;
// The curve a custom easing starts from: an ease in and out.
constexpr std::array<double, 4> kFirstHandles{0.42, 0.0, 0.58, 1.0};
// The rows must stand in the order of Easing::Kind, since RefreshTween selects a row by the kind's
// number.
constexpr std::array<StringId, 5> kEasingNames{IDS_EASING_LINEAR, IDS_EASING_EASE_IN, IDS_EASING_EASE_OUT,
                                               IDS_EASING_EASE_IN_OUT, IDS_EASING_CUSTOM};

}  // namespace

// The spin drag key is built from m_opacity, so the class must declare m_opacity before it:
// members are built in the order of their declaration, not of this list.
CLayerPane::CLayerPane(QWidget* parent)
    : CPropertyView(kFormUnits, IDS_PANE_LAYER_TITLE, parent),
      m_name(new QLineEdit(Form())),
      m_lock(new QCheckBox(CStringTable::Load(IDS_LAYER_LOCK), Form())),
      m_visible(new QCheckBox(CStringTable::Load(IDS_LAYER_VISIBLE), Form())),
      m_opacity(new QSpinBox(Form())),
      m_opacityKey(new CSpinDragKey(m_opacity)),
      m_tween(new QPushButton(Form())),
      m_easing(new QComboBox(Form())),
      m_handles{new QDoubleSpinBox(Form()), new QDoubleSpinBox(Form()), new QDoubleSpinBox(Form()),
                new QDoubleSpinBox(Form())},
      m_reason(new QLabel(Form())) {
  auto* nameLabel = new QLabel(CStringTable::Load(IDS_LAYER_NAME), Form());
  nameLabel->setBuddy(m_name);
  auto* opacityLabel = new QLabel(CStringTable::Load(IDS_LAYER_OPACITY), Form());
  opacityLabel->setBuddy(m_opacity);
  m_name->setMaxLength(CLayerNameDialog::MaxNameLength());
  m_opacity->setRange(0, CLayer::kOpaque);
  m_opacity->setSuffix(CStringTable::Load(IDS_UNIT_PERCENT));
  // Typing 75 gives one change when the number is finished, not one for 7 and another for 75.
  m_opacity->setKeyboardTracking(false);

  QGridLayout* grid = Grid();
  grid->addWidget(nameLabel, 0, 0);
  grid->addWidget(m_name, 0, 1);
  grid->addWidget(m_lock, 1, 0, 1, 2);
  grid->addWidget(m_visible, 2, 0, 1, 2);
  grid->addWidget(opacityLabel, 3, 0);
  grid->addWidget(m_opacity, 3, 1);

  for (const StringId name : kEasingNames) m_easing->addItem(CStringTable::Load(name));
  auto* easingLabel = new QLabel(CStringTable::Load(IDS_TWEEN_EASING), Form());
  easingLabel->setBuddy(m_easing);
  for (std::size_t i = 0; i < m_handles.size(); ++i) {
    QDoubleSpinBox* box = m_handles[i];
    // The boxes hold x1, y1, x2, y2 in this order, so 0 and 2 are the x values, kept within 0 to
    // 1, and 1 and 3 the y values, which may go below 0 and above 1 as far as kMaxHandleY lets
    // them.
    const bool isX = i % 2 == 0;
    box->setRange(isX ? 0.0 : -Easing::kMaxHandleY, isX ? 1.0 : Easing::kMaxHandleY);
    box->setDecimals(kHandleDecimals);
    box->setSingleStep(kHandleStep);
    box->setKeyboardTracking(false);
    // Set before the signals are connected, so that filling the boxes is no edit.
    box->setValue(kFirstHandles[i]);
  }
  m_reason->setWordWrap(true);
  grid->addWidget(m_tween, 4, 0, 1, 2);
  grid->addWidget(easingLabel, 5, 0);
  grid->addWidget(m_easing, 5, 1);
  const StringId handleNames[] = {IDS_TWEEN_HANDLE_1, IDS_TWEEN_HANDLE_2};
  for (int h = 0; h < 2; ++h) {
    auto* row = new QHBoxLayout;
    // Handle 0 takes boxes 0 and 1 in grid row 6, handle 1 takes boxes 2 and 3 in row 7.
    row->addWidget(m_handles[static_cast<std::size_t>(2 * h)]);
    row->addWidget(m_handles[static_cast<std::size_t>(2 * h + 1)]);
    grid->addWidget(new QLabel(CStringTable::Load(handleNames[h]), Form()), 6 + h, 0);
    grid->addLayout(row, 6 + h, 1);
  }
  grid->addWidget(m_reason, 8, 0, 1, 2);
  FinishForm();
  setTabOrder(m_name, m_lock);
  setTabOrder(m_lock, m_visible);
  setTabOrder(m_visible, m_opacity);
  setTabOrder(m_opacity, m_tween);
  setTabOrder(m_tween, m_easing);
  QWidget* previous = m_easing;
  for (QDoubleSpinBox* box : m_handles) {
    setTabOrder(previous, box);
    previous = box;
  }

  connect(m_name, &QLineEdit::editingFinished, this, &CLayerPane::OnNameEdited);
  // A click or an activated row comes from the user alone, so setChecked in Refresh sets off no
  // slot. The valueChanged signals also follow setValue, which is why Refresh blocks them.
  connect(m_lock, &QCheckBox::clicked, this, &CLayerPane::OnLockClicked);
  connect(m_visible, &QCheckBox::clicked, this, &CLayerPane::OnVisibleClicked);
  connect(m_opacity, &QSpinBox::valueChanged, this, &CLayerPane::OnOpacityChanged);
  connect(m_tween, &QPushButton::clicked, this, &CLayerPane::OnTweenClicked);
  connect(m_easing, &QComboBox::activated, this, &CLayerPane::OnEasingEdited);
  for (QDoubleSpinBox* box : m_handles) connect(box, &QDoubleSpinBox::valueChanged, this, &CLayerPane::OnEasingEdited);
}

void CLayerPane::Refresh() {
  const CNimloStudioDoc* doc = Document();
  const CLayer* layer = doc != nullptr ? doc->EditedLayer() : nullptr;
  Form()->setEnabled(layer != nullptr);
  // The greyed controls keep their last values while there is no layer.
  if (layer == nullptr) return;
  const QString name = QString::fromStdString(layer->GetName());
  // A name being typed stays until it is finished.
  if (!m_name->isModified()) {
    const QSignalBlocker quiet(m_name);
    if (m_name->text() != name) m_name->setText(name);
    m_name->setModified(false);
  }
  m_lock->setChecked(layer->GetFlag());
  m_visible->setChecked(layer->IsVisible());
  {
    const QSignalBlocker quiet(m_opacity);
    if (m_opacity->value() != layer->GetOpacity()) m_opacity->setValue(layer->GetOpacity());
  }
  RefreshTween();
}

// Relies on Refresh having found a document and an edited layer: neither is tested again here.
void CLayerPane::RefreshTween() {
  const CNimloStudioDoc* doc = Document();
  const std::optional<Easing> tween = doc->TweenAtEditCell();
  const bool canMake = doc->CanEditTimeLine(TimeLineEdit::MakeTween, doc->EditLayer(), doc->EditFrame());
  const CLayer* layer = doc->EditedLayer();
  const std::optional<std::int32_t> key = layer->KeyFrameShownAt(doc->EditFrame());
  // Only a keyframe with no other after it is refused for want of one.
  const bool lastKey = !tween && key && !layer->CanStartTween(*key);
  // One button serves both ways. With a tween it removes it, unless the layer is locked; without
  // one it makes it, if the document allows that at this cell.
  m_tween->setText(CStringTable::Load(tween ? IDS_MENU_TIMELINE_REMOVE_TWEEN : IDS_MENU_TIMELINE_MAKE_TWEEN));
  m_tween->setEnabled(tween ? !layer->GetFlag() : canMake);
  m_reason->setText(lastKey ? CStringTable::Load(IDS_TWEEN_NO_NEXT_KEY) : QString());
  m_tween->setStatusTip(m_reason->text());
  m_easing->setEnabled(tween.has_value() && !layer->GetFlag());
  // Without a tween the greyed list shows the kind of a default Easing.
  const Easing shown = tween.value_or(Easing{});
  {
    const QSignalBlocker quiet(m_easing);
    m_easing->setCurrentIndex(static_cast<int>(shown.kind));
  }
  const bool custom = tween && shown.kind == Easing::Kind::Custom;
  const std::array<double, 4> handles{shown.x1, shown.y1, shown.x2, shown.y2};
  for (std::size_t i = 0; i < m_handles.size(); ++i) {
    const QSignalBlocker quiet(m_handles[i]);
    m_handles[i]->setEnabled(custom && !layer->GetFlag());
    // Other kinds leave the numbers in the boxes alone, and OnEasingEdited reads them when the
    // custom row is chosen. Until a custom tween has been shown, that gives the first handles,
    // 0.42, 0, 0.58 and 1.
    if (custom) m_handles[i]->setValue(handles[i]);
  }
}

void CLayerPane::OnTweenClicked() {
  CNimloStudioDoc* doc = Document();
  if (doc == nullptr || doc->EditedLayer() == nullptr) return;
  // Asks the document again instead of going by the button's text; an empty easing removes the
  // tween.
  if (doc->TweenAtEditCell()) {
    doc->SetTween(std::nullopt);
  } else {
    doc->EditTimeLine(TimeLineEdit::MakeTween, doc->EditLayer(), doc->EditFrame());
  }
  Refresh();
}

// Serves the list and all four boxes: whichever changed, the whole easing is put together again
// from the controls.
void CLayerPane::OnEasingEdited() {
  CNimloStudioDoc* doc = Document();
  if (doc == nullptr || !doc->TweenAtEditCell()) return;
  const Easing::Kind kind = KindOfRow(m_easing->currentIndex());
  if (kind == Easing::Kind::Custom) {
    doc->SetTween(Easing::Custom(m_handles[0]->value(), m_handles[1]->value(), m_handles[2]->value(),
                                 m_handles[3]->value()));
  } else {
    doc->SetTween(Easing{kind});
  }
  Refresh();
}

void CLayerPane::OnNameEdited() {
  CNimloStudioDoc* doc = Document();
  // The field also finishes editing when it merely loses the focus; the modified mark tells
  // whether anything was typed.
  if (doc == nullptr || !m_name->isModified()) return;
  // Must come before the last Refresh, which leaves a modified field alone: after typing " Ink "
  // the field could not change to the trimmed name.
  m_name->setModified(false);
  // A name no layer may have is dropped: the field shows the layer's again.
  doc->RenameLayer(doc->EditLayer(), m_name->text().trimmed().toStdString());
  Refresh();
}

void CLayerPane::OnLockClicked(bool locked) {
  if (CNimloStudioDoc* doc = Document()) doc->SetLayerFlag(doc->EditLayer(), locked, nullptr);
  Refresh();
}

void CLayerPane::OnVisibleClicked(bool visible) {
  CNimloStudioDoc* doc = Document();
  if (doc != nullptr && doc->EditedLayer() != nullptr) {
    // Starts from the layer's present appearance, since visibility and opacity are set together:
    // hiding a layer at 40 percent keeps the 40.
    LayerAppearance appearance = LayerAppearance::Of(*doc->EditedLayer());
    appearance.visible = visible;
    doc->SetLayerAppearance(doc->EditLayer(), appearance);
  }
  Refresh();
}

// Reached by the user's changes only. Without the blocker in Refresh, merely showing another
// layer's opacity would arrive here as an edit.
void CLayerPane::OnOpacityChanged(int percent) {
  CNimloStudioDoc* doc = Document();
  if (doc != nullptr && doc->EditedLayer() != nullptr) {
    LayerAppearance appearance = LayerAppearance::Of(*doc->EditedLayer());
    appearance.opacity = percent;
    doc->SetLayerAppearance(doc->EditLayer(), appearance, m_opacityKey->Key());
  }
  Refresh();
}
