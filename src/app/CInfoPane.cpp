#include "app/CInfoPane.h"

#include <QGridLayout>
#include <QLabel>
#include <array>

#include "app/CStringTable.h"
#include "model/CNimloStudioDoc.h"

namespace {

// One row of figures under the title, so that the low pane shows them all.
constexpr QSize kFormUnits(320, 36);
constexpr int kLineCount = 3;
// The figures stand apart, each in its own column.
constexpr int kColumnGapFactor = 4;
constexpr int kSecondsDecimals = 2;
constexpr std::array<StringId, kLineCount> kWidestTexts{IDS_INFO_POSITION, IDS_INFO_SELECTION, IDS_INFO_FRAME};
// A figure as wide as most that the lines show.
const QString kWidestFigure = QStringLiteral("-0000");
constexpr int kMostFigures = 5;

QString WidestText(StringId id) {
  QString text = CStringTable::Load(id);
  for (int figure = 1; figure <= kMostFigures; ++figure) text.replace(QStringLiteral("%%1").arg(figure), kWidestFigure);
  return text;
}

}  // namespace

CInfoPane::CInfoPane(QWidget* parent) : CPropertyView(kFormUnits, IDS_PANE_INFO_TITLE, parent) {
  for (int column = 0; column < kLineCount; ++column) {
    auto* line = new QLabel(Form());
    line->setTextFormat(Qt::PlainText);
    // The figures can be copied out, and reached with the keyboard.
    line->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Each column is as wide as its longest usual text, so that the figures
    // stay put while they change.
    line->setMinimumWidth(line->fontMetrics().horizontalAdvance(WidestText(kWidestTexts[column])));
    Grid()->addWidget(line, 0, column);
    m_lines.append(line);
  }
  Grid()->setHorizontalSpacing(Grid()->horizontalSpacing() * kColumnGapFactor);
  FinishForm();
  Refresh();
}

QStringList CInfoPane::Texts(std::optional<CPoint> pointer, const InfoFigures& figures) {
  QStringList texts;
  texts << (pointer ? CStringTable::Load(IDS_INFO_POSITION).arg(pointer->x).arg(pointer->y)
                    : CStringTable::Load(IDS_INFO_NO_POSITION));
  if (figures.selectionBounds) {
    const CRect& bounds = *figures.selectionBounds;
    texts << CStringTable::Load(IDS_INFO_SELECTION)
                 .arg(figures.selectedPoints)
                 .arg(bounds.left)
                 .arg(bounds.top)
                 .arg(bounds.right)
                 .arg(bounds.bottom);
  } else {
    texts << CStringTable::Load(IDS_INFO_NO_SELECTION);
  }
  texts << CStringTable::Load(IDS_INFO_FRAME)
               .arg(figures.frame)
               .arg(figures.frameCount)
               .arg(figures.seconds, 0, 'f', kSecondsDecimals);
  return texts;
}

void CInfoPane::Refresh() {
  const CNimloStudioDoc* doc = Document();
  const InfoFigures figures =
      doc != nullptr ? InfoFigures::Of(doc->m_paths, doc->EditFrame(), doc->GetFrameCount(), doc->GetRate())
                     : InfoFigures{};
  const QStringList texts = Texts(m_pointer, figures);
  for (int row = 0; row < kLineCount; ++row) {
    if (m_lines[row]->text() != texts[row]) m_lines[row]->setText(texts[row]);
  }
}

void CInfoPane::SetPointer(std::optional<CPoint> point) {
  m_pointer = point;
  Refresh();
}

QStringList CInfoPane::Shown() const {
  QStringList texts;
  for (const QLabel* line : m_lines) texts << line->text();
  return texts;
}
