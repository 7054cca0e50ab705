#pragma once

#include <QRect>
#include <QWidget>

#include "framework/CTimeLineDocument.h"
#include "framework/CView.h"
#include "timeline/CTimeLineCtrl.h"

// The pane that hosts the timeline above the canvas. The control is created
// with the pane, filled with the starting layers and then kept the pane's
// size. Attached to a document that offers a timeline, the control shows the
// document's layers and frames after every update, and the document's
// edited cell follows the control: the current layer (the bottom one while
// none is current) at the playhead. A press that flips a flag sets the
// document's layer flag. An update after the edited cell moved in the
// document (undo, an edit) moves the control's current cell there.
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
  void OnControlMouse(const CTimeLineCtrl::MouseMessage& message);
  // Moves the document's edited cell to the control's, telling the other views.
  void FollowControl(CTimeLineDocument& doc);
  CTimeLineDocument* TimeLineDocument() const;

  int m_id;
};
