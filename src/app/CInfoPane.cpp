#include "app/CInfoPane.h"

#include <QGridLayout>
#include <QLabel>

#include "app/CStringTable.h"
#include "model/CNimloStudioDoc.h"

namespace {

constexpr QSize kFormUnits(320, 50);
constexpr int kLineCount = 3;
constexpr int kSecondsDecimals = 2;

}  // namespace

CInfoPane::CInfoPane(QWidget* parent) : CPropertyView(kFormUnits, IDS_PANE_INFO_TITLE, parent) {
  for (int row = 0; row < kLineCount; ++row) {
    auto* line = new QLabel(Form());
    line->setTextFormat(Qt::PlainText);
    // The figures can be copied out, and reached with the keyboard.
    line->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Grid()->addWidget(line, row, 0);
    m_lines.append(line);
  }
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
      doc != nullptr ? InfoFigures::Of(doc->m_paths, doc->EditFrame(), doc->GetFrameCount(), doc->GetFrameRate())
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
