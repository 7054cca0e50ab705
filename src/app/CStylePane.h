#pragma once

#include <QColor>
#include <functional>
#include <optional>

#include "app/CPropertyView.h"
#include "model/StyleEdits.h"

class CSpinDragKey;
class QCheckBox;
class QDoubleSpinBox;
class QPushButton;

// The first pane on the right: the stroke colour and width, the fill and
// the closed flag of the selected paths, or of the style new paths take
// when nothing is selected (CNimloStudioDoc::StyleShown). A field the paths
// disagree on shows as mixed until it is set.
class CStylePane : public CPropertyView {
  Q_OBJECT

 public:
  // Asks for a colour, starting from `initial`; nothing when cancelled.
  using ColourChooser = std::function<std::optional<QColor>(const QColor& initial, const QString& title)>;

  explicit CStylePane(QWidget* parent = nullptr);

  void Refresh() override;
  // Qt's colour dialog, with alpha, by default.
  void SetColourChooser(ColourChooser chooser) { m_chooseColour = std::move(chooser); }

  // What the colour buttons do: ask for a colour and set it.
  void ChooseStrokeColour();
  void ChooseFillColour();

  QPushButton* StrokeButton() const { return m_stroke; }
  QDoubleSpinBox* WidthBox() const { return m_width; }
  QCheckBox* FillCheck() const { return m_fillCheck; }
  QPushButton* FillButton() const { return m_fill; }
  QCheckBox* ClosedCheck() const { return m_closed; }

 private:
  void ApplyEdit(const style_edits::Edit& edit, std::uint64_t mergeKey = 0);
  void OnWidthChanged(double units);
  void OnFillClicked();
  void OnClosedClicked();
  void ShowWidth(const std::optional<std::int32_t>& widthMilli);
  static void ShowColour(QPushButton* button, const std::optional<Rgba>& colour);

  QPushButton* m_stroke;
  QDoubleSpinBox* m_width;
  CSpinDragKey* m_widthKey;
  QCheckBox* m_fillCheck;
  QPushButton* m_fill;
  QCheckBox* m_closed;
  ColourChooser m_chooseColour;
  // What the style shows now, for the dialogs to start from.
  style_edits::Summary m_shown;
  // The fill a tick of the fill box gives: the one shown or chosen last.
  Rgba m_lastFill;
};
