#include "timeline/CTimeLineView.h"

#include <QResizeEvent>

#include "timeline/CTimeLineTexts.h"
#include "timeline/TimeLineFrameKind.h"
#include "timeline/TimeLineStyle.h"

CTimeLineView::CTimeLineView(QWidget* parent, int id) : QWidget(parent), m_id(id) {
  setCursor(Qt::ArrowCursor);
  QPalette background = palette();
  background.setColor(QPalette::Window, QColor::fromRgb(timeline_style::kBackground));
  setPalette(background);
  setAutoFillBackground(true);
  OnCreate();
}

CTimeLineView::~CTimeLineView() = default;

void CTimeLineView::OnCreate() {
  m_timeLineCtrl.Create(kInitialControlRect, this, m_id + 1);
  for (const TimeLineTextId name : CTimeLineTexts::kStartingLayers) {
    CTimeLineLayer layer(CTimeLineTexts::Get(name));
    layer.AddFrame(FRAME_HOLLOW_KEY);
    m_timeLineCtrl.AddLayer(layer);
  }
}

void CTimeLineView::OnUpdate(CView*, long, void*) { update(); }

void CTimeLineView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  OnSize(event->size().width(), event->size().height());
}

void CTimeLineView::OnSize(int cx, int cy) { m_timeLineCtrl.setGeometry(0, 0, cx, cy); }
