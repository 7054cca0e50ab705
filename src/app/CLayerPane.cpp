#include "app/CLayerPane.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include "app/CLayerNameDialog.h"
#include "app/CSpinDragKey.h"
#include "app/CStringTable.h"
#include "model/CNimloStudioDoc.h"

namespace {

constexpr QSize kFormUnits(140, 80);

}  // namespace

CLayerPane::CLayerPane(QWidget* parent)
    : CPropertyView(kFormUnits, IDS_PANE_LAYER_TITLE, parent),
      m_name(new QLineEdit(Form())),
      m_lock(new QCheckBox(CStringTable::Load(IDS_LAYER_LOCK), Form())),
      m_visible(new QCheckBox(CStringTable::Load(IDS_LAYER_VISIBLE), Form())),
      m_opacity(new QSpinBox(Form())),
      m_opacityKey(new CSpinDragKey(m_opacity)) {
  auto* nameLabel = new QLabel(CStringTable::Load(IDS_LAYER_NAME), Form());
  nameLabel->setBuddy(m_name);
  auto* opacityLabel = new QLabel(CStringTable::Load(IDS_LAYER_OPACITY), Form());
  opacityLabel->setBuddy(m_opacity);
  m_name->setMaxLength(CLayerNameDialog::MaxNameLength());
  m_opacity->setRange(0, CLayer::kOpaque);
  m_opacity->setSuffix(CStringTable::Load(IDS_UNIT_PERCENT));
  m_opacity->setKeyboardTracking(false);

  QGridLayout* grid = Grid();
  grid->addWidget(nameLabel, 0, 0);
  grid->addWidget(m_name, 0, 1);
  grid->addWidget(m_lock, 1, 0, 1, 2);
  grid->addWidget(m_visible, 2, 0, 1, 2);
  grid->addWidget(opacityLabel, 3, 0);
  grid->addWidget(m_opacity, 3, 1);
  FinishForm();
  setTabOrder(m_name, m_lock);
  setTabOrder(m_lock, m_visible);
  setTabOrder(m_visible, m_opacity);

  connect(m_name, &QLineEdit::editingFinished, this, &CLayerPane::OnNameEdited);
  connect(m_lock, &QCheckBox::clicked, this, &CLayerPane::OnLockClicked);
  connect(m_visible, &QCheckBox::clicked, this, &CLayerPane::OnVisibleClicked);
  connect(m_opacity, &QSpinBox::valueChanged, this, &CLayerPane::OnOpacityChanged);
}

void CLayerPane::Refresh() {
  const CNimloStudioDoc* doc = Document();
  const CLayer* layer = doc != nullptr ? doc->EditedLayer() : nullptr;
  Form()->setEnabled(layer != nullptr);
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
  const QSignalBlocker quiet(m_opacity);
  if (m_opacity->value() != layer->GetOpacity()) m_opacity->setValue(layer->GetOpacity());
}

void CLayerPane::OnNameEdited() {
  CNimloStudioDoc* doc = Document();
  if (doc == nullptr || !m_name->isModified()) return;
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
    LayerAppearance appearance = LayerAppearance::Of(*doc->EditedLayer());
    appearance.visible = visible;
    doc->SetLayerAppearance(doc->EditLayer(), appearance);
  }
  Refresh();
}

void CLayerPane::OnOpacityChanged(int percent) {
  CNimloStudioDoc* doc = Document();
  if (doc != nullptr && doc->EditedLayer() != nullptr) {
    LayerAppearance appearance = LayerAppearance::Of(*doc->EditedLayer());
    appearance.opacity = percent;
    doc->SetLayerAppearance(doc->EditLayer(), appearance, m_opacityKey->Key());
  }
  Refresh();
}
