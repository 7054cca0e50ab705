#include "app/CLayerNameDialog.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "app/CStringTable.h"
#include "model/CLayer.h"

namespace {
// A character of UTF-16 takes at most three bytes of UTF-8 (a pair of
// surrogates four bytes for two characters).
constexpr int kMaxBytesPerCharacter = 3;

// OK stands greyed while the name holds what no layer name may, and the
// label says why: a paste into the field can bring in what no key types.
void Judge(QInputDialog& dialog, const QString& text) {
  const bool refused = CLayerNameDialog::HoldsControlCharacter(text);
  dialog.setLabelText(CStringTable::Load(refused ? IDS_RENAME_LAYER_CONTROL : IDS_RENAME_LAYER_LABEL));
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setEnabled(!refused);
  }
}
}  // namespace

int CLayerNameDialog::MaxNameLength() { return static_cast<int>(CLayer::kMaxNameBytes) / kMaxBytesPerCharacter; }

bool CLayerNameDialog::HoldsControlCharacter(const QString& typed) {
  const QString name = typed.trimmed();
  return std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

std::optional<QString> CLayerNameDialog::Ask(QWidget* parent, const QString& name) {
  QInputDialog dialog(parent);
  dialog.setWindowTitle(CStringTable::Load(IDS_RENAME_LAYER_TITLE));
  dialog.setLabelText(CStringTable::Load(IDS_RENAME_LAYER_LABEL));
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setTextValue(name);
  if (auto* edit = dialog.findChild<QLineEdit*>()) edit->setMaxLength(MaxNameLength());
  QObject::connect(&dialog, &QInputDialog::textValueChanged, &dialog,
                   [&dialog](const QString& text) { Judge(dialog, text); });
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().trimmed();
}
