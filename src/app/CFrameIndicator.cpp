/*
 * Fills a sunken status label from the document: each update reads the edited frame, the frame
 * count and the rate again and rebuilds the whole text, whatever the hint.
 */
#include "app/CFrameIndicator.h"

#include "app/CStringTable.h"
#include "model/CNimloStudioDoc.h"
#include "model/InfoFigures.h"

namespace {
constexpr int kTimeDecimals = 2;
}

CFrameIndicator::CFrameIndicator(QWidget* parent) : QLabel(parent) {
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Sunken);
  setAlignment(Qt::AlignCenter);
}

void CFrameIndicator::OnUpdate(CView*, long, void*) {
  const auto* doc = dynamic_cast<const CNimloStudioDoc*>(GetDocument());
  // With no document, or one of another class, the last text stays.
  if (doc == nullptr) return;
  setText(Text(doc->EditFrame(), doc->GetFrameCount(), doc->GetRate()));
}

QString CFrameIndicator::Text(std::int32_t frame, std::int32_t frameCount, FrameRate rate) {
  const double seconds = InfoFigures::SecondsAt(frame, rate);
  return CStringTable::Load(IDS_FRAME_POSITION)
      .arg(frame)
      .arg(frameCount)
      .arg(QString::number(seconds, 'f', kTimeDecimals));
}
