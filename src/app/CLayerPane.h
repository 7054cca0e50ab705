#pragma once

#include <array>

#include "app/CPropertyView.h"
#include "model/Easing.h"

class CSpinDragKey;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// The third pane on the right: the edited layer's name, lock, visibility
// and opacity, and the tween through the edited cell: made or removed by one
// button, its easing chosen in a list, a custom curve's handles typed in.
// Each change is one step of the document's history.
class CLayerPane : public CPropertyView {
  Q_OBJECT

 public:
  explicit CLayerPane(QWidget* parent = nullptr);

  void Refresh() override;

  QLineEdit* NameEdit() const { return m_name; }
  QCheckBox* LockCheck() const { return m_lock; }
  QCheckBox* VisibleCheck() const { return m_visible; }
  QSpinBox* OpacityBox() const { return m_opacity; }
  QPushButton* TweenButton() const { return m_tween; }
  QComboBox* EasingBox() const { return m_easing; }
  // X1, Y1, X2, Y2.
  QDoubleSpinBox* HandleBox(int index) const { return m_handles[static_cast<std::size_t>(index)]; }
  // Why no tween can start here, empty where one can or does.
  QLabel* TweenReason() const { return m_reason; }

  // The list's rows, in Easing::Kind's order.
  static Easing::Kind KindOfRow(int row) { return static_cast<Easing::Kind>(row); }

 private:
  void OnNameEdited();
  void OnLockClicked(bool locked);
  void OnVisibleClicked(bool visible);
  void OnOpacityChanged(int percent);
  void OnTweenClicked();
  void OnEasingEdited();
  void RefreshTween();

  QLineEdit* m_name;
  QCheckBox* m_lock;
  QCheckBox* m_visible;
  QSpinBox* m_opacity;
  CSpinDragKey* m_opacityKey;
  QPushButton* m_tween;
  QComboBox* m_easing;
  std::array<QDoubleSpinBox*, 4> m_handles;
  QLabel* m_reason;
};
