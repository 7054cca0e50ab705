#include "timeline/CTimeLineView.h"

#include <QResizeEvent>

#include "framework/CDocument.h"
#include "timeline/CTimeLineTexts.h"
#include "timeline/TimeLineSync.h"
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
  connect(&m_timeLineCtrl, &CTimeLineCtrl::MouseMessageToParent, this, &CTimeLineView::OnControlMouse);
}

CTimeLineDocument* CTimeLineView::TimeLineDocument() const { return dynamic_cast<CTimeLineDocument*>(GetDocument()); }

void CTimeLineView::OnUpdate(CView*, long hint, void*) {
  update();
  CTimeLineDocument* doc = TimeLineDocument();
  if (doc == nullptr) return;
  if (timeline_sync::Refresh(m_timeLineCtrl, doc->TimeLine())) m_timeLineCtrl.UpdateScrollRanges();
  if (hint == CTimeLineDocument::kHintCellsChanged) {
    timeline_sync::ShowEditCell(m_timeLineCtrl, doc->EditLayer(), doc->EditFrame());
  }
  FollowControl(*doc);
  m_timeLineCtrl.viewport()->update();
}

void CTimeLineView::FollowControl(CTimeLineDocument& doc) {
  const CPoint cell = timeline_sync::EditCellOf(m_timeLineCtrl);
  if (cell.y == doc.EditLayer() && cell.x == doc.EditFrame()) return;
  doc.SetEditCell(cell.y, cell.x);
  if (CDocument* document = GetDocument()) document->UpdateAllViews(this, CTimeLineDocument::kHintCellsChanged);
}

void CTimeLineView::OnControlMouse(const CTimeLineCtrl::MouseMessage& message) {
  if (message.type != QEvent::MouseButtonPress && message.type != QEvent::MouseButtonDblClick) return;
  CTimeLineDocument* doc = TimeLineDocument();
  if (doc == nullptr) return;
  // The control flipped its own copy of a flag; the document's follows.
  const CTimeLineSource& source = doc->TimeLine();
  for (std::int32_t j = 0; j < m_timeLineCtrl.GetLayerCount() && j < source.GetLayerCount(); ++j) {
    const bool flag = m_timeLineCtrl.m_layers[static_cast<std::size_t>(j)].GetFlag();
    if (flag != source.GetLayerFlag(j)) doc->SetLayerFlag(j, flag, this);
  }
  FollowControl(*doc);
}

void CTimeLineView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  OnSize(event->size().width(), event->size().height());
}

void CTimeLineView::OnSize(int cx, int cy) { m_timeLineCtrl.setGeometry(0, 0, cx, cy); }
