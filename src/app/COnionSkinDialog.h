#pragma once

#include <QDialog>

#include "canvas/picture/OnionSkinSettings.h"

class QPushButton;
class QSpinBox;

// 表示 > オニオンスキンの設定: how many keyframes the onion skin shows each
// way, the colour of each side and how faint the farthest one is. The
// colour buttons show their colour and open the colour chooser.
class COnionSkinDialog : public QDialog {
  Q_OBJECT

 public:
  explicit COnionSkinDialog(const OnionSkinSettings& settings, QWidget* parent = nullptr);

  // What the dialog shows now, normalized.
  OnionSkinSettings Settings() const;
  void SetColour(OnionSkinSettings::Side side, QRgb colour);

  QSpinBox* BeforeBox() const { return m_before; }
  QSpinBox* AfterBox() const { return m_after; }
  QSpinBox* FarthestBox() const { return m_farthest; }
  QPushButton* ColourButton(OnionSkinSettings::Side side) const;

 private:
  void ChooseColour(OnionSkinSettings::Side side);
  void ShowColour(OnionSkinSettings::Side side);

  QSpinBox* m_before;
  QSpinBox* m_after;
  QSpinBox* m_farthest;
  QPushButton* m_beforeColour;
  QPushButton* m_afterColour;
  QRgb m_beforeRgb = canvas_style::kOnionPrevious;
  QRgb m_afterRgb = canvas_style::kOnionNext;
};
