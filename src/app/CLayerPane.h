#pragma once

#include "app/CPropertyView.h"

class CSpinDragKey;
class QCheckBox;
class QLineEdit;
class QSpinBox;

// The third pane on the right: the edited layer's name, lock, visibility
// and opacity. Each change is one step of the document's history.
class CLayerPane : public CPropertyView {
  Q_OBJECT

 public:
  explicit CLayerPane(QWidget* parent = nullptr);

  void Refresh() override;

  QLineEdit* NameEdit() const { return m_name; }
  QCheckBox* LockCheck() const { return m_lock; }
  QCheckBox* VisibleCheck() const { return m_visible; }
  QSpinBox* OpacityBox() const { return m_opacity; }

 private:
  void OnNameEdited();
  void OnLockClicked(bool locked);
  void OnVisibleClicked(bool visible);
  void OnOpacityChanged(int percent);

  QLineEdit* m_name;
  QCheckBox* m_lock;
  QCheckBox* m_visible;
  QSpinBox* m_opacity;
  CSpinDragKey* m_opacityKey;
};
