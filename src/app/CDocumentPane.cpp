#include "app/CDocumentPane.h"

#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include "app/CSpinDragKey.h"
#include "app/CStringTable.h"
#include "model/CNimloStudioDoc.h"

namespace {

constexpr QSize kFormUnits(140, 50);

void ShowValue(QSpinBox* box, int value) {
  const QSignalBlocker quiet(box);
  // Rewriting the same value would throw away what the user is typing.
  if (box->value() != value) box->setValue(value);
}

}  // namespace

CDocumentPane::CDocumentPane(QWidget* parent)
    : CPropertyView(kFormUnits, IDS_PANE_DOCUMENT_TITLE, parent),
      m_rate(new QSpinBox(Form())),
      m_rateKey(new CSpinDragKey(m_rate)),
      m_count(new QSpinBox(Form())),
      m_countKey(new CSpinDragKey(m_count)) {
  auto* rateLabel = new QLabel(CStringTable::Load(IDS_DOCUMENT_FRAME_RATE), Form());
  rateLabel->setBuddy(m_rate);
  auto* countLabel = new QLabel(CStringTable::Load(IDS_DOCUMENT_FRAME_COUNT), Form());
  countLabel->setBuddy(m_count);
  m_rate->setRange(CAnimation::kMinFrameRate, CAnimation::kMaxFrameRate);
  m_rate->setSuffix(CStringTable::Load(IDS_UNIT_FPS));
  m_count->setRange(1, CLayer::kMaxFrames);
  for (QSpinBox* box : {m_rate, m_count}) box->setKeyboardTracking(false);

  QGridLayout* grid = Grid();
  grid->addWidget(rateLabel, 0, 0);
  grid->addWidget(m_rate, 0, 1);
  grid->addWidget(countLabel, 1, 0);
  grid->addWidget(m_count, 1, 1);
  FinishForm();
  setTabOrder(m_rate, m_count);

  connect(m_rate, &QSpinBox::valueChanged, this, &CDocumentPane::OnRateChanged);
  connect(m_count, &QSpinBox::valueChanged, this, &CDocumentPane::OnCountChanged);
}

void CDocumentPane::Refresh() {
  const CNimloStudioDoc* doc = Document();
  if (doc == nullptr) return;
  ShowValue(m_rate, doc->GetFrameRate());
  ShowValue(m_count, doc->GetFrameCount());
}

void CDocumentPane::OnRateChanged(int rate) {
  if (CNimloStudioDoc* doc = Document()) doc->SetFrameRate(rate, m_rateKey->Key());
  Refresh();
}

void CDocumentPane::OnCountChanged(int count) {
  if (CNimloStudioDoc* doc = Document()) doc->SetFrameCount(count, m_countKey->Key());
  Refresh();
}
