#pragma once

#include <QAbstractScrollArea>
#include <QEvent>
#include <QImage>
#include <cstdint>

#include "timeline/CTimeLineImage.h"
#include "timeline/CTimeLinePainter.h"
#include "timeline/CTimeLineScroll.h"
#include "timeline/CTimeLineState.h"

class QMouseEvent;
class QScrollBar;
class QWheelEvent;

// The timeline window: its state (layers, current cell, scroll origin,
// playhead) with two scroll bars and a client area painted in one piece.
// Presses pick the current cell or flip a flag; every mouse event is passed
// on as a MouseMessage in the control's own client coordinates; keys and the
// wheel change nothing.
class CTimeLineCtrl : public QAbstractScrollArea, public CTimeLineState {
  Q_OBJECT

 public:
  // A mouse event as the control passed it on.
  struct MouseMessage {
    QEvent::Type type;
    Qt::MouseButton button;  // the button that changed; none for moves and the wheel
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    QPoint position;  // client pixels of the control
    QPoint wheelDelta;
  };

  CTimeLineCtrl();
  ~CTimeLineCtrl() override;
  CTimeLineCtrl(const CTimeLineCtrl&) = delete;
  CTimeLineCtrl& operator=(const CTimeLineCtrl&) = delete;

  // Places the control as a child of parent at rect, in the parent's client
  // coordinates, and gives it its child identifier.
  bool Create(const QRect& rect, QWidget* parent, int id);
  int GetDlgCtrlID() const { return m_id; }

  // The client area as it is painted: the timeline on a white image.
  QImage RenderClientArea() const;
  void DrawTimeLine(QPainter& painter, QSize clientSize) const;
  CTimeLinePainter::SystemColors SystemColors() const;

  // Both ranges start at 0; their maxima follow the outer size, scroll bars
  // included. The scroll origins are left as they are.
  void UpdateScrollRanges();
  void OnHScroll(ScrollCode code, int position);
  void OnVScroll(ScrollCode code, int position);
  // Scrolls the frames so that the playhead's frame is in view.
  void ShowPlayhead();

  // Each press and double click of the three buttons.
  void OnLButtonDown(const QMouseEvent& event);
  void OnLButtonDblClk(const QMouseEvent& event);
  void OnRButtonDown(const QMouseEvent& event);
  void OnRButtonDblClk(const QMouseEvent& event);
  void OnMButtonDown(const QMouseEvent& event);
  void OnMButtonDblClk(const QMouseEvent& event);
  // Releases, moves and the wheel only reach the parent.
  void OnButtonUp(const QMouseEvent& event);
  void OnMouseMove(const QMouseEvent& event);
  void OnMouseWheel(const QWheelEvent& event);

 signals:
  // Every press, double click, release, move and wheel turn, after the
  // control has handled it. The pane, the control's parent, leaves them alone.
  void MouseMessageToParent(const CTimeLineCtrl::MouseMessage& message);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnPress(const QMouseEvent& event);
  void PassToParent(const QMouseEvent& event);
  static QPoint ClientPoint(QPointF position);
  void SetUpScrollBar(QScrollBar& bar, ScrollStep step, void (CTimeLineCtrl::*handler)(ScrollCode, int));
  void Scroll(QScrollBar& bar, std::int32_t& origin, ScrollStep step, ScrollCode code, int position);

  int m_id = 0;
  // What the window shows, kept so that a paint reuses its memory and a
  // scroll repaints only what came into view.
  CTimeLineImage m_picture;
};
