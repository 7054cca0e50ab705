#pragma once

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

#include "app/CPropertyView.h"

class CSpinDragKey;
class QComboBox;
class QPushButton;
class QSpinBox;

// The fourth pane on the right: the animation's frame rate, typed as a
// decimal or a fraction or picked from the common rates; its frame count
// (that of its longest layer; a new count pads or trims every layer); and
// its stage's size and background colour. Each change is one step of the
// document's history.
class CDocumentPane : public CPropertyView {
  Q_OBJECT

 public:
  // Asks for an opaque colour, starting from `initial`; nothing when cancelled.
  using ColourChooser = std::function<std::optional<QColor>(const QColor& initial, const QString& title)>;

  explicit CDocumentPane(QWidget* parent = nullptr);

  void Refresh() override;

  // Qt's colour dialog by default.
  void SetColourChooser(ColourChooser chooser) { m_chooseColour = std::move(chooser); }
  // What the background button does: ask for a colour and set it.
  void ChooseBackground();

  QComboBox* FrameRateBox() const { return m_rate; }
  QSpinBox* FrameCountBox() const { return m_count; }
  QSpinBox* StageWidthBox() const { return m_width; }
  QSpinBox* StageHeightBox() const { return m_height; }
  QPushButton* BackgroundButton() const { return m_background; }

 private:
  // A rate that does not read as one is not taken: the box shows the
  // document's rate again.
  void OnRateEntered(const QString& text);
  void OnCountChanged(int count);
  void OnStageSizeChanged();
  void ShowRate(const QString& text);

  QComboBox* m_rate;
  QSpinBox* m_count;
  CSpinDragKey* m_countKey;
  QSpinBox* m_width;
  CSpinDragKey* m_widthKey;
  QSpinBox* m_height;
  CSpinDragKey* m_heightKey;
  QPushButton* m_background;
  ColourChooser m_chooseColour;
};
