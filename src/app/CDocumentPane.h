#pragma once

#include "app/CPropertyView.h"

class CSpinDragKey;
class QSpinBox;

// The fourth pane on the right: the animation's frame rate and frame count
// (that of its longest layer; a new count pads or trims every layer). Each
// change is one step of the document's history.
class CDocumentPane : public CPropertyView {
  Q_OBJECT

 public:
  explicit CDocumentPane(QWidget* parent = nullptr);

  void Refresh() override;

  QSpinBox* FrameRateBox() const { return m_rate; }
  QSpinBox* FrameCountBox() const { return m_count; }

 private:
  void OnRateChanged(int rate);
  void OnCountChanged(int count);

  QSpinBox* m_rate;
  CSpinDragKey* m_rateKey;
  QSpinBox* m_count;
  CSpinDragKey* m_countKey;
};
