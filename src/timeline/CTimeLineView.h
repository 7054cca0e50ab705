#pragma once

#include <QRect>
#include <QWidget>

#include "framework/CView.h"
#include "timeline/CTimeLineCtrl.h"

// The pane that hosts the timeline above the canvas. It is a view of the
// document only in name: it draws nothing of it, and an update merely
// repaints the pane, which the control covers. The control is created with
// the pane, filled with the starting layers and then kept the pane's size.
// Nothing here acts on the mouse messages the control passes on.
class CTimeLineView : public QWidget, public CView {
  Q_OBJECT

 public:
  // The identifier of the first pane of a splitter, the timeline's place.
  static constexpr int kDefaultPaneId = 0xE900;
  // The control's rectangle until the pane's first resize.
  static constexpr QRect kInitialControlRect{0, 0, 1000, 500};

  explicit CTimeLineView(QWidget* parent = nullptr, int id = kDefaultPaneId);
  ~CTimeLineView() override;

  int GetDlgCtrlID() const { return m_id; }
  void OnUpdate(CView* sender, long hint, void* hintObject) override;

  // Its identifier is the pane's plus 1.
  CTimeLineCtrl m_timeLineCtrl;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void OnCreate();
  void OnSize(int cx, int cy);

  int m_id;
};
