/*
 * Shows the palette as a grid of checkable buttons and sends the colour of a clicked one to the
 * document as stroke or fill. When the palette changes, RebuildSwatches makes all the buttons
 * anew, so the index each one captured matches its palette position. m_current is the swatch used
 * last; it must be set or cleared before a rebuild, which reads it for the checked button and for
 * the remove button. The palette is held by reference and must outlive the pane.
 */
#include "app/CSwatchPane.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputEvent>
#include <QPushButton>
#include <QToolButton>

#include "app/CStringTable.h"
#include "app/CSwatchPalette.h"
#include "app/RgbaColours.h"
#include "model/CNimloStudioDoc.h"

namespace {

constexpr QSize kFormUnits(140, 90);
constexpr QSize kSwatchSize(16, 16);
constexpr int kSwatchesPerRow = 6;
constexpr int kSwatchSpacing = 2;

}  // namespace

CSwatchPane::CSwatchPane(CSwatchPalette& palette, QWidget* parent)
    : CPropertyView(kFormUnits, IDS_PANE_SWATCH_TITLE, parent),
      m_palette(palette),
      m_swatchArea(new QWidget(Form())),
      m_swatchGrid(new QGridLayout(m_swatchArea)),
      m_add(new QPushButton(CStringTable::Load(IDS_SWATCH_ADD), Form())),
      m_remove(new QPushButton(CStringTable::Load(IDS_SWATCH_REMOVE), Form())) {
  m_swatchGrid->setContentsMargins(0, 0, 0, 0);
  m_swatchGrid->setSpacing(kSwatchSpacing);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_add);
  buttons->addWidget(m_remove);
  buttons->addStretch(1);
  QGridLayout* grid = Grid();
  grid->addWidget(m_swatchArea, 0, 0);
  grid->addLayout(buttons, 1, 0);
  RebuildSwatches();
  connect(m_add, &QPushButton::clicked, this, &CSwatchPane::AddShownStroke);
  connect(m_remove, &QPushButton::clicked, this, &CSwatchPane::RemoveCurrentSwatch);
}

void CSwatchPane::RebuildSwatches() {
  // The buttons are deleted at once, so this must not be reached from a swatch's own click. The
  // callers are the constructor and the add and remove handlers.
  qDeleteAll(m_swatches);
  m_swatches.clear();
  const std::vector<Rgba>& colours = m_palette.Colours();
  QWidget* previous = nullptr;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    auto* swatch = new QToolButton(m_swatchArea);
    swatch->setIcon(rgba_colours::Swatch(colours[i], kSwatchSize));
    swatch->setIconSize(kSwatchSize);
    swatch->setCheckable(true);
    swatch->setChecked(m_current == i);
    swatch->setAutoRaise(true);
    const QString name = rgba_colours::Name(colours[i]);
    swatch->setAccessibleName(name);
    swatch->setToolTip(CStringTable::Load(IDS_SWATCH_TIP).arg(name));
    swatch->installEventFilter(this);
    // Every swatch takes the keyboard in turn, before the buttons below.
    swatch->setFocusPolicy(Qt::StrongFocus);
    if (previous != nullptr) setTabOrder(previous, swatch);
    previous = swatch;
    const auto index = static_cast<int>(i);
    // Rows fill from the left: index 7 goes to row 1, column 1.
    m_swatchGrid->addWidget(swatch, index / kSwatchesPerRow, index % kSwatchesPerRow);
    // clicked doesn't tell which modifiers were held, so the ones eventFilter noted last are used.
    connect(swatch, &QToolButton::clicked, this,
            [this, i] { UseSwatch(i, m_clickModifiers.testFlag(Qt::ShiftModifier)); });
    m_swatches.append(swatch);
  }
  // New widgets join the end of the focus chain, so after each rebuild the two buttons have to be
  // linked behind the swatches again.
  if (previous != nullptr) setTabOrder(previous, m_add);
  setTabOrder(m_add, m_remove);
  m_remove->setEnabled(m_current.has_value());
  FinishForm();
}

// The filter sees the press or release before the button does, so the modifiers are up to date
// when clicked is emitted. Events are only noted here and passed on.
bool CSwatchPane::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      m_clickModifiers = static_cast<QInputEvent*>(event)->modifiers();
      break;
    default:
      break;
  }
  return CPropertyView::eventFilter(watched, event);
}

void CSwatchPane::Refresh() {
  CNimloStudioDoc* doc = Document();
  // With no paths selected the swatches stay usable even if the drawing can't be edited, since
  // they then set the style of paths to come.
  const bool editable = doc != nullptr && (doc->StyleShown().pathCount == 0 || doc->CanEditDrawing());
  m_swatchArea->setEnabled(editable);
  m_add->setEnabled(doc != nullptr && doc->StyleShown().stroke.has_value());
}

void CSwatchPane::UseSwatch(std::size_t index, bool fill) {
  if (index >= m_palette.Colours().size()) return;
  m_current = index;
  // A click toggles a checkable button, so a second click on the current swatch would uncheck it.
  // Setting every button leaves just this one checked.
  for (qsizetype i = 0; i < m_swatches.size(); ++i) m_swatches[i]->setChecked(static_cast<std::size_t>(i) == index);
  m_remove->setEnabled(true);
  CNimloStudioDoc* doc = Document();
  if (doc == nullptr) return;
  style_edits::Edit edit;
  const Rgba colour = m_palette.Colours()[index];
  if (fill) {
    edit.fill = colour;
  } else {
    edit.stroke = colour;
  }
  // A change of the style to come alone updates no view: the style pane
  // shows it at the frame's refresh after the click.
  doc->EditStyle(edit);
}

void CSwatchPane::AddShownStroke() {
  const CNimloStudioDoc* doc = Document();
  if (doc == nullptr) return;
  const std::optional<Rgba> stroke = doc->StyleShown().stroke;
  // A mixed stroke, a colour already present or a full palette leaves the current swatch as it
  // was.
  if (!stroke || !m_palette.Add(*stroke)) return;
  m_current = m_palette.Colours().size() - 1;
  RebuildSwatches();
}

void CSwatchPane::RemoveCurrentSwatch() {
  if (!m_current || !m_palette.Remove(*m_current)) return;
  // The old index would now name the colour that moved up into the gap, so nothing is current
  // until the next use.
  m_current.reset();
  RebuildSwatches();
}
