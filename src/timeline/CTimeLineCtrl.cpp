#include "timeline/CTimeLineCtrl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QWheelEvent>
#include <cmath>

#include "timeline/CTimeLineGeometry.h"
#include "timeline/CTimeLineTexts.h"
#include "timeline/TimeLineStyle.h"

CTimeLineCtrl::CTimeLineCtrl() {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setWindowTitle(CTimeLineTexts::Get(TimeLineTextId::WindowName));
  setFocusPolicy(Qt::TabFocus);
  setCursor(Qt::ArrowCursor);

  QWidget* client = viewport();
  // Every paint covers the whole client area, so nothing is erased first.
  client->setAttribute(Qt::WA_OpaquePaintEvent);
  client->setMouseTracking(true);
  client->setCursor(Qt::ArrowCursor);
  QPalette palette = client->palette();
  palette.setColor(QPalette::Base, QColor::fromRgb(timeline_style::kBackground));
  client->setPalette(palette);

  SetUpScrollBar(*horizontalScrollBar(), CTimeLineScroll::kFrameStep, &CTimeLineCtrl::OnHScroll);
  SetUpScrollBar(*verticalScrollBar(), CTimeLineScroll::kLayerStep, &CTimeLineCtrl::OnVScroll);
}

CTimeLineCtrl::~CTimeLineCtrl() = default;

bool CTimeLineCtrl::Create(const QRect& rect, QWidget* parent, int id) {
  setParent(parent);
  setGeometry(rect);
  m_id = id;
  show();
  return true;
}

// The bar's own stepping is replaced by the origin arithmetic: each action is
// turned into a scroll code, and the thumb's release into a thumb position.
// A bar can also be moved without an action, as its context menu's "scroll
// here" does: any value it takes that the origin did not give it is a thumb
// position, so that the view follows the bar whichever way it moved.
void CTimeLineCtrl::SetUpScrollBar(QScrollBar& bar, ScrollStep step,
                                   void (CTimeLineCtrl::*handler)(ScrollCode, int)) {
  bar.setRange(0, 0);
  bar.setSingleStep(step.line);
  bar.setPageStep(step.page);
  bar.installEventFilter(this);
  connect(&bar, &QAbstractSlider::actionTriggered, this, [this, &bar, handler](int action) {
    (this->*handler)(CTimeLineScroll::FromSliderAction(action), bar.sliderPosition());
  });
  connect(&bar, &QAbstractSlider::sliderReleased, this,
          [this, &bar, handler] { (this->*handler)(ScrollCode::ThumbPosition, bar.sliderPosition()); });
  connect(&bar, &QAbstractSlider::valueChanged, this,
          [this, handler](int value) { (this->*handler)(ScrollCode::ThumbPosition, value); });
}

QImage CTimeLineCtrl::RenderClientArea() const {
  const QSize size = viewport()->size();
  if (size.isEmpty()) return {};
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor::fromRgb(timeline_style::kBackground));
  QPainter painter(&image);
  painter.setFont(font());
  DrawTimeLine(painter, size);
  return image;
}

void CTimeLineCtrl::DrawTimeLine(QPainter& painter, QSize clientSize) const {
  CTimeLinePainter(*this, clientSize.width(), clientSize.height(), SystemColors()).Draw(painter);
}

CTimeLinePainter::SystemColors CTimeLineCtrl::SystemColors() const {
  return {palette().color(QPalette::Button), palette().color(QPalette::Highlight)};
}

void CTimeLineCtrl::paintEvent(QPaintEvent*) {
  const QImage& image = m_picture.Render(*this, viewport()->size(), SystemColors(), font());
  if (image.isNull()) return;
  QPainter painter(viewport());
  painter.drawImage(0, 0, image);
}

void CTimeLineCtrl::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollRanges();
}

// A lowered range pulls the bar's value down with it; that is no scroll, and
// the origin stays where it was.
void CTimeLineCtrl::UpdateScrollRanges() {
  const QSignalBlocker horizontal(horizontalScrollBar());
  const QSignalBlocker vertical(verticalScrollBar());
  horizontalScrollBar()->setRange(0, CTimeLineGeometry::HorizontalScrollMaximum(width(), m_frameCount));
  verticalScrollBar()->setRange(0, CTimeLineGeometry::VerticalScrollMaximum(height(), GetLayerCount()));
}

void CTimeLineCtrl::OnHScroll(ScrollCode code, int position) {
  Scroll(*horizontalScrollBar(), m_firstFrame, CTimeLineScroll::kFrameStep, code, position);
}

void CTimeLineCtrl::OnVScroll(ScrollCode code, int position) {
  Scroll(*verticalScrollBar(), m_firstLayer, CTimeLineScroll::kLayerStep, code, position);
}

void CTimeLineCtrl::ShowPlayhead() {
  const std::int32_t lastVisible = Geometry(viewport()->width(), viewport()->height()).LastVisibleFrame();
  QScrollBar& bar = *horizontalScrollBar();
  const std::int32_t origin = CTimeLineScroll::OriginShowing(m_playheadFrame, m_firstFrame, lastVisible, bar.maximum());
  if (origin != m_firstFrame) OnHScroll(ScrollCode::ThumbPosition, origin);
}

// The origin is ours, not the bar's: after a resize lowers the range, the
// origin may stay above it until the next scroll, while the bar shows the
// clamped position. Signals stay blocked so that showing the position does
// not come back as another scroll.
void CTimeLineCtrl::Scroll(QScrollBar& bar, std::int32_t& origin, ScrollStep step, ScrollCode code, int position) {
  origin = CTimeLineScroll::NewOrigin(code, origin, position, bar.minimum(), bar.maximum(), step);
  {
    const QSignalBlocker blocker(bar);
    bar.setValue(origin);
  }
  viewport()->update();
}

void CTimeLineCtrl::scrollContentsBy(int, int) {
  // Scrolling repaints from the origin; nothing is moved on screen.
}

void CTimeLineCtrl::mousePressEvent(QMouseEvent* event) {
  switch (event->button()) {
    case Qt::LeftButton:
      OnLButtonDown(*event);
      break;
    case Qt::RightButton:
      OnRButtonDown(*event);
      break;
    case Qt::MiddleButton:
      OnMButtonDown(*event);
      break;
    default:
      QAbstractScrollArea::mousePressEvent(event);
      return;
  }
  event->accept();
}

void CTimeLineCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
  switch (event->button()) {
    case Qt::LeftButton:
      OnLButtonDblClk(*event);
      break;
    case Qt::RightButton:
      OnRButtonDblClk(*event);
      break;
    case Qt::MiddleButton:
      OnMButtonDblClk(*event);
      break;
    default:
      QAbstractScrollArea::mouseDoubleClickEvent(event);
      return;
  }
  event->accept();
}

void CTimeLineCtrl::mouseReleaseEvent(QMouseEvent* event) {
  OnButtonUp(*event);
  event->accept();
}

void CTimeLineCtrl::mouseMoveEvent(QMouseEvent* event) {
  OnMouseMove(*event);
  event->accept();
}

void CTimeLineCtrl::wheelEvent(QWheelEvent* event) {
  OnMouseWheel(*event);
  event->accept();
}

void CTimeLineCtrl::keyPressEvent(QKeyEvent* event) {
  // The timeline has no keyboard handling; the scroll area's would scroll.
  event->ignore();
}

// The wheel over a scroll bar belongs to the control, which does not scroll on it.
bool CTimeLineCtrl::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Wheel && (watched == horizontalScrollBar() || watched == verticalScrollBar())) {
    OnMouseWheel(static_cast<const QWheelEvent&>(*event));
    return true;
  }
  return QAbstractScrollArea::eventFilter(watched, event);
}

void CTimeLineCtrl::OnLButtonDown(const QMouseEvent& event) {
  const QPoint point = ClientPoint(event.position());
  BeginScrub(point.x(), point.y());
  OnPress(event);
}
void CTimeLineCtrl::OnRButtonDown(const QMouseEvent& event) { OnPress(event); }
void CTimeLineCtrl::OnMButtonDown(const QMouseEvent& event) { OnPress(event); }
// The second press of a double click arrives as the double click alone, so
// a double click on a flag box flips it twice and leaves it as it was.
void CTimeLineCtrl::OnLButtonDblClk(const QMouseEvent& event) { OnPress(event); }
void CTimeLineCtrl::OnRButtonDblClk(const QMouseEvent& event) { OnPress(event); }
void CTimeLineCtrl::OnMButtonDblClk(const QMouseEvent& event) { OnPress(event); }

void CTimeLineCtrl::OnPress(const QMouseEvent& event) {
  const QPoint point = ClientPoint(event.position());
  HandleClick(point.x(), point.y());
  PassToParent(event);
  viewport()->update();
}

void CTimeLineCtrl::OnButtonUp(const QMouseEvent& event) {
  if (event.button() == Qt::LeftButton) EndScrub();
  PassToParent(event);
}

void CTimeLineCtrl::OnMouseMove(const QMouseEvent& event) {
  if (IsScrubbing() && (event.buttons() & Qt::LeftButton) && ScrubTo(ClientPoint(event.position()).x())) {
    viewport()->update();
  }
  PassToParent(event);
}

// Told as a signal rather than as a copied event: building a Qt mouse event
// updates the pointing device's shared state and would disturb the platform's
// own double-click detection.
void CTimeLineCtrl::PassToParent(const QMouseEvent& event) {
  emit MouseMessageToParent({event.type(), event.button(), event.buttons(), event.modifiers(), ClientPoint(event.position()),
                     QPoint()});
}

void CTimeLineCtrl::OnMouseWheel(const QWheelEvent& event) {
  emit MouseMessageToParent({event.type(), Qt::NoButton, event.buttons(), event.modifiers(), ClientPoint(event.position()),
                     event.angleDelta()});
}

QPoint CTimeLineCtrl::ClientPoint(QPointF position) {
  return {static_cast<int>(std::floor(position.x())), static_cast<int>(std::floor(position.y()))};
}
