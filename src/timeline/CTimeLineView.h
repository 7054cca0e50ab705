#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "framework/CTimeLineDocument.h"
#include "framework/CPoint.h"
#include "framework/CView.h"
#include "framework/TimeLineEdit.h"
#include "timeline/CTimeLineCtrl.h"

// The pane that hosts the timeline above the canvas. The control is created
// with the pane, filled with the starting layers and then kept the pane's
// size. Attached to a document that offers a timeline, the control shows the
// document's layers and frames after every update, and the document's
// edited cell follows the control: the current layer (the bottom one while
// none is current) at the playhead. A press that flips a flag sets the
// document's layer flag, and one on an eye shows or hides the layer. An
// update after the edited cell moved in the document (undo, an edit) moves
// the control's current cell there.
//
// The pane also runs the timeline's edit commands on its command cell. A
// right click on the grid or the label column asks for a context menu after
// the press has done its work, and a double click on a layer's name renames
// the layer with the name asker.
class CTimeLineView : public QWidget, public CView {
  Q_OBJECT

 public:
  // The identifier of the first pane of a splitter, the timeline's place.
  static constexpr int kDefaultPaneId = 0xE900;
  // The control's rectangle until the pane's first resize.
  static constexpr QRect kInitialControlRect{0, 0, 1000, 500};

  explicit CTimeLineView(QWidget* parent = nullptr, int id = kDefaultPaneId);
  ~CTimeLineView() override;

  // Where a right click asked for a context menu.
  enum class MenuArea { Frames, Labels };
  // Asks the user for a layer's new name, starting from its name; nullopt
  // when the user cancels.
  using LayerNameAsker = std::function<std::optional<QString>(const QString& name)>;

  int GetDlgCtrlID() const { return m_id; }
  // Starts the control afresh for a new or opened document.
  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, long hint, void* hintObject) override;

  void SetLayerNameAsker(LayerNameAsker asker) { m_askLayerName = std::move(asker); }
  // The cell the edit commands act on: x a frame, y a layer.
  CPoint CommandCell() const;
  // Asks for the layer's new name and renames it; false when nothing changed.
  bool RenameLayer(std::int32_t layer);

  template <TimeLineEdit Edit>
  void OnTimeLineEdit() {
    RunEdit(Edit);
  }
  template <TimeLineEdit Edit>
  void OnUpdateTimeLineEdit(CCmdUI* ui) {
    ShowEdit(Edit, ui);
  }
  void OnRenameLayer();
  void OnUpdateRenameLayer(CCmdUI* ui);

  // Its identifier is the pane's plus 1.
  CTimeLineCtrl m_timeLineCtrl;

 signals:
  // After a right-button press on the grid or the label column; position
  // in global screen pixels.
  void ContextMenuWanted(CTimeLineView::MenuArea area, QPoint position);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  std::span<const CommandEntry> GetCommandMap() const override;

 private:
  void OnCreate();
  void OnSize(int cx, int cy);
  void OnControlMouse(const CTimeLineCtrl::MouseMessage& message);
  // Moves the document's edited cell to the control's, telling the other views.
  void FollowControl(CTimeLineDocument& doc);
  CTimeLineDocument* TimeLineDocument() const;
  void RunEdit(TimeLineEdit edit);
  void ShowEdit(TimeLineEdit edit, CCmdUI* ui) const;
  // After an edit: the playhead follows the current cell, the document the control.
  void AfterEdit(CTimeLineDocument& doc);
  // A left release after a press on the frames: the keyframe pressed moves
  // to the frame released on, within its row.
  void DropKeyFrame(CTimeLineDocument& doc, const CTimeLineCtrl::MouseMessage& message);
  // The right click's menu and the double click's rename, after the press.
  void OnPressDone(const CTimeLineCtrl::MouseMessage& message);

  int m_id;
  LayerNameAsker m_askLayerName;
  // The cell a left press on the frames landed on: a release on another
  // frame of its row moves the keyframe there.
  std::optional<CPoint> m_keyDragFrom;
};
