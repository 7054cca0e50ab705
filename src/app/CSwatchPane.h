#pragma once

#include <QList>
#include <cstddef>
#include <optional>

#include "app/CPropertyView.h"
#include "model/PathStyle.h"

class CSwatchPalette;
class QGridLayout;
class QPushButton;
class QToolButton;

// The second pane on the right: the palette's colours as buttons. A click
// gives the selected paths (or the paths to come) that stroke colour,
// Shift with the click (or with Space on a focused swatch) that fill. Add
// puts the stroke colour shown in the style pane into the palette, remove
// takes out the swatch last used.
class CSwatchPane : public CPropertyView {
  Q_OBJECT

 public:
  CSwatchPane(CSwatchPalette& palette, QWidget* parent = nullptr);

  void Refresh() override;

  // What a swatch does, Shift held or not.
  void UseSwatch(std::size_t index, bool fill);
  void AddShownStroke();
  void RemoveCurrentSwatch();

  QList<QToolButton*> Swatches() const { return m_swatches; }
  QPushButton* AddButton() const { return m_add; }
  QPushButton* RemoveButton() const { return m_remove; }
  std::optional<std::size_t> CurrentSwatch() const { return m_current; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RebuildSwatches();

  CSwatchPalette& m_palette;
  QWidget* m_swatchArea;
  QGridLayout* m_swatchGrid;
  QList<QToolButton*> m_swatches;
  QPushButton* m_add;
  QPushButton* m_remove;
  std::optional<std::size_t> m_current;
  // The modifiers of the input that clicks a swatch.
  Qt::KeyboardModifiers m_clickModifiers;
};
