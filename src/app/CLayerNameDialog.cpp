#include "app/CLayerNameDialog.h"

#include <QInputDialog>
#include <QLineEdit>

#include "app/CStringTable.h"
#include "model/CLayer.h"

namespace {
// A character of UTF-16 takes at most three bytes of UTF-8 (a pair of
// surrogates four bytes for two characters).
constexpr int kMaxBytesPerCharacter = 3;
}  // namespace

int CLayerNameDialog::MaxNameLength() { return static_cast<int>(CLayer::kMaxNameBytes) / kMaxBytesPerCharacter; }

std::optional<QString> CLayerNameDialog::Ask(QWidget* parent, const QString& name) {
  QInputDialog dialog(parent);
  dialog.setWindowTitle(CStringTable::Load(IDS_RENAME_LAYER_TITLE));
  dialog.setLabelText(CStringTable::Load(IDS_RENAME_LAYER_LABEL));
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setTextValue(name);
  if (auto* edit = dialog.findChild<QLineEdit*>()) edit->setMaxLength(MaxNameLength());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue().trimmed();
}
