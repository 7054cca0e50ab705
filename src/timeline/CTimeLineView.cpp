/*
 * Keeps a timeline control and its document in step in both directions. OnUpdate brings the
 * document's rows and edited cell into the control, while mouse messages and edit commands change
 * the document and then hand it the control's cell through FollowControl. Cells are compared
 * before they are written, so an update that changes nothing does not bounce back and forth. A
 * left press on the frames leaves its cell in m_keyDragFrom, and the release that follows uses it
 * up to move a keyframe.
 */
#include "timeline/CTimeLineView.h"

#include <QResizeEvent>

#include <array>
#include <utility>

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
  // Qt paints a child widget's Window colour only with this set; the palette alone would not show.
  setAutoFillBackground(true);
  OnCreate();
}

CTimeLineView::~CTimeLineView() = default;

// Runs once, from the constructor, so the pane has rows before a document is attached. The first
// update from a timeline document replaces them through Refresh if they differ.
void CTimeLineView::OnCreate() {
  m_timeLineCtrl.Create(kInitialControlRect, this, m_id + 1);
  for (const TimeLineTextId name : CTimeLineTexts::kStartingLayers) {
    CTimeLineLayer layer(CTimeLineTexts::Get(name));
    layer.AddFrame(FRAME_HOLLOW_KEY);
    m_timeLineCtrl.AddLayer(layer);
  }
  connect(&m_timeLineCtrl, &CTimeLineCtrl::MouseMessageToParent, this, &CTimeLineView::OnControlMouse);
}

// Null when there is no document or it offers no timeline, since dynamic_cast passes a null
// pointer through; callers must test the result.
CTimeLineDocument* CTimeLineView::TimeLineDocument() const { return dynamic_cast<CTimeLineDocument*>(GetDocument()); }

void CTimeLineView::OnInitialUpdate() {
  // A new or opened document starts at its first frame, whatever was
  // clicked in the one before.
  timeline_sync::StartAfresh(m_timeLineCtrl);
  m_timeLineCtrl.OnHScroll(ScrollCode::ThumbPosition, 0);
  m_timeLineCtrl.OnVScroll(ScrollCode::ThumbPosition, 0);
  CView::OnInitialUpdate();
}

// The document owns the edited cell; an update only shows it. Taking the
// timeline's cell back here would let any update (a tool chosen, a zoom)
// move the cell the user picked.
void CTimeLineView::OnUpdate(CView*, long hint, void*) {
  update();
  CTimeLineDocument* doc = TimeLineDocument();
  if (doc == nullptr) return;
  if (timeline_sync::Refresh(m_timeLineCtrl, doc->TimeLine())) m_timeLineCtrl.UpdateScrollRanges();
  // Read after Refresh, which may pull the playhead back itself, so the comparison below sees only
  // the move made by ShowEditCell.
  const std::int32_t playhead = m_timeLineCtrl.m_playheadFrame;
  timeline_sync::ShowEditCell(m_timeLineCtrl, doc->EditLayer(), doc->EditFrame());
  // Playback and the stepping commands may move the playhead out of view;
  // an edit that leaves it where it was leaves the scrolling alone.
  if (hint == CTimeLineDocument::kHintCellsChanged && m_timeLineCtrl.m_playheadFrame != playhead) {
    m_timeLineCtrl.ShowPlayhead();
  }
  m_timeLineCtrl.viewport()->update();
}

// Does nothing when both sides already name the same cell, which ends the round trip between view
// and document. A cell holds the frame in x and the layer in y, but the document takes the layer
// first: cell {7, 2} becomes SetEditCell(2, 7).
void CTimeLineView::FollowControl(CTimeLineDocument& doc) {
  const CPoint cell = timeline_sync::EditCellOf(m_timeLineCtrl);
  if (cell.y == doc.EditLayer() && cell.x == doc.EditFrame()) return;
  doc.SetEditCell(cell.y, cell.x);
  if (CDocument* document = GetDocument()) document->UpdateAllViews(this, CTimeLineDocument::kHintCellsChanged);
}

void CTimeLineView::OnControlMouse(const CTimeLineCtrl::MouseMessage& message) {
  CTimeLineDocument* doc = TimeLineDocument();
  if (doc == nullptr) return;
  // A scrub shows each frame as the playhead passes it.
  if (message.type == QEvent::MouseMove && m_timeLineCtrl.IsScrubbing()) FollowControl(*doc);
  if (message.type == QEvent::MouseButtonRelease && message.button == Qt::LeftButton) DropKeyFrame(*doc, message);
  // Qt sends a double click in place of the second press, so it must count as a press here, or a
  // quick second click on an eye would not reach the document.
  if (message.type != QEvent::MouseButtonPress && message.type != QEvent::MouseButtonDblClick) return;
  // The control flipped its own copy of a flag or an eye; the document's follows.
  const CTimeLineSource& source = doc->TimeLine();
  // Bounded by both counts, as the control and the document may differ in rows. Only values that
  // differ are written.
  for (std::int32_t j = 0; j < m_timeLineCtrl.GetLayerCount() && j < source.GetLayerCount(); ++j) {
    const CTimeLineLayer& row = m_timeLineCtrl.m_layers[static_cast<std::size_t>(j)];
    if (row.GetFlag() != source.GetLayerFlag(j)) doc->SetLayerFlag(j, row.GetFlag(), this);
    if (row.IsVisible() != source.IsLayerVisible(j)) doc->SetLayerVisible(j, row.IsVisible(), this);
  }
  // Moves the edited cell before the menu or the rename starts, so that both find the document on
  // the pressed cell.
  FollowControl(*doc);
  OnPressDone(message);
}

void CTimeLineView::DropKeyFrame(CTimeLineDocument& doc, const CTimeLineCtrl::MouseMessage& message) {
  // Taking the cell clears it even when the drop is refused below, so a later release cannot reuse
  // an old press.
  const std::optional<CPoint> from = std::exchange(m_keyDragFrom, std::nullopt);
  if (!from) return;
  const TimeLineHit hit = m_timeLineCtrl.Geometry().HitTest(message.position.x(), message.position.y());
  // After a press on frame 4 of layer 1, a release on frame 9 of that layer calls MoveKeyFrame(1,
  // 4, 9); one on another layer, on frame 4 itself or outside the frames moves nothing.
  if (hit.region != TimeLineHit::Region::Frames || hit.layer != from->y || hit.frame == from->x) return;
  if (doc.MoveKeyFrame(from->y, from->x, hit.frame)) AfterEdit(doc);
}

void CTimeLineView::OnPressDone(const CTimeLineCtrl::MouseMessage& message) {
  const TimeLineHit hit = m_timeLineCtrl.Geometry().HitTest(message.position.x(), message.position.y());
  const bool onLayer = hit.layer >= 0 && hit.layer < m_timeLineCtrl.GetLayerCount();
  // Any new press or double click drops the pending drag; only a left press on a layer's frames
  // starts another.
  m_keyDragFrom.reset();
  if (message.type == QEvent::MouseButtonPress && message.button == Qt::LeftButton &&
      hit.region == TimeLineHit::Region::Frames && onLayer) {
    m_keyDragFrom = CPoint{hit.frame, hit.layer};
  }
  if (message.type == QEvent::MouseButtonPress && message.button == Qt::RightButton) {
    const QPoint global = m_timeLineCtrl.viewport()->mapToGlobal(message.position);
    // The grid offers its menu even where no layer lies, with CommandCell supplying the layer; the
    // label column needs a layer under the pointer.
    if (hit.region == TimeLineHit::Region::Frames) emit ContextMenuWanted(MenuArea::Frames, global);
    if (hit.region == TimeLineHit::Region::Labels && onLayer) emit ContextMenuWanted(MenuArea::Labels, global);
  } else if (message.type == QEvent::MouseButtonDblClick && message.button == Qt::LeftButton &&
             hit.region == TimeLineHit::Region::Labels && !hit.onFlagBox && !hit.onEye && onLayer) {
    RenameLayer(hit.layer);
  }
}

// Frame and layer fall back separately. With five layers, a current cell {7, -1} gives {7, 4}, the
// bottom layer; {-1, 2} with the playhead on frame 3 gives {3, 2}. Without layers y is -1, so
// callers must not use it as an index unchecked.
CPoint CTimeLineView::CommandCell() const {
  const CPoint current = m_timeLineCtrl.m_currentCell;
  const CPoint edit = timeline_sync::EditCellOf(m_timeLineCtrl);
  const bool currentLayer = current.y >= 0 && current.y < m_timeLineCtrl.GetLayerCount();
  return {current.x >= 0 ? current.x : edit.x, currentLayer ? current.y : edit.y};
}

void CTimeLineView::RunEdit(TimeLineEdit edit) {
  CTimeLineDocument* doc = TimeLineDocument();
  if (doc == nullptr) return;
  const CPoint cell = CommandCell();
  if (doc->EditTimeLine(edit, cell.y, cell.x)) AfterEdit(*doc);
}

// Asks about the same cell RunEdit would act on, so a command's enabled state matches what running
// it would try.
void CTimeLineView::ShowEdit(TimeLineEdit edit, CCmdUI* ui) const {
  const CTimeLineDocument* doc = TimeLineDocument();
  const CPoint cell = CommandCell();
  ui->Enable(doc != nullptr && doc->CanEditTimeLine(edit, cell.y, cell.x));
}

// The playhead comes first because EditCellOf falls back to it while no frame is current. The
// repaint is requested here since FollowControl returns early when the cell has not moved.
void CTimeLineView::AfterEdit(CTimeLineDocument& doc) {
  m_timeLineCtrl.UpdatePlayhead();
  FollowControl(doc);
  m_timeLineCtrl.viewport()->update();
}

// The layer is checked before the user is asked. A missing document or asker, a cancelled question
// and a name the document refuses all return false and leave the control alone.
bool CTimeLineView::RenameLayer(std::int32_t layer) {
  CTimeLineDocument* doc = TimeLineDocument();
  if (doc == nullptr || !m_askLayerName || layer < 0 || layer >= doc->TimeLine().GetLayerCount()) return false;
  const std::optional<QString> name = m_askLayerName(QString::fromStdString(doc->TimeLine().GetLayerName(layer)));
  if (!name || !doc->RenameLayer(layer, name->toStdString())) return false;
  AfterEdit(*doc);
  return true;
}

void CTimeLineView::OnRenameLayer() { RenameLayer(CommandCell().y); }

void CTimeLineView::OnUpdateRenameLayer(CCmdUI* ui) {
  const CTimeLineDocument* doc = TimeLineDocument();
  const std::int32_t layer = CommandCell().y;
  // The same conditions RenameLayer tests before it asks for a name.
  ui->Enable(doc != nullptr && m_askLayerName && layer >= 0 && layer < doc->TimeLine().GetLayerCount());
}

std::span<const CommandEntry> CTimeLineView::GetCommandMap() const {
  using V = CTimeLineView;
  using E = TimeLineEdit;
  // Static because the returned span only points at the entries; a local array would be gone once
  // the function returns. Each edit is a template argument, which gives every command its own pair
  // of member functions, one to run it and one to set its enabled state.
  static constexpr std::array map{
      OnCommand<ID_TIMELINE_INSERT_FRAME, &V::OnTimeLineEdit<E::InsertFrame>,
                &V::OnUpdateTimeLineEdit<E::InsertFrame>>(),
      OnCommand<ID_TIMELINE_INSERT_KEYFRAME, &V::OnTimeLineEdit<E::InsertKeyFrame>,
                &V::OnUpdateTimeLineEdit<E::InsertKeyFrame>>(),
      OnCommand<ID_TIMELINE_INSERT_EMPTY_KEYFRAME, &V::OnTimeLineEdit<E::InsertEmptyKeyFrame>,
                &V::OnUpdateTimeLineEdit<E::InsertEmptyKeyFrame>>(),
      OnCommand<ID_TIMELINE_REMOVE_FRAME, &V::OnTimeLineEdit<E::RemoveFrame>,
                &V::OnUpdateTimeLineEdit<E::RemoveFrame>>(),
      OnCommand<ID_TIMELINE_CLEAR_KEYFRAME, &V::OnTimeLineEdit<E::ClearKeyFrame>,
                &V::OnUpdateTimeLineEdit<E::ClearKeyFrame>>(),
      OnCommand<ID_TIMELINE_ADD_LAYER, &V::OnTimeLineEdit<E::AddLayer>, &V::OnUpdateTimeLineEdit<E::AddLayer>>(),
      OnCommand<ID_TIMELINE_DELETE_LAYER, &V::OnTimeLineEdit<E::DeleteLayer>,
                &V::OnUpdateTimeLineEdit<E::DeleteLayer>>(),
      OnCommand<ID_TIMELINE_RENAME_LAYER, &V::OnRenameLayer, &V::OnUpdateRenameLayer>(),
      OnCommand<ID_TIMELINE_MOVE_LAYER_UP, &V::OnTimeLineEdit<E::MoveLayerUp>,
                &V::OnUpdateTimeLineEdit<E::MoveLayerUp>>(),
      OnCommand<ID_TIMELINE_MOVE_LAYER_DOWN, &V::OnTimeLineEdit<E::MoveLayerDown>,
                &V::OnUpdateTimeLineEdit<E::MoveLayerDown>>(),
      OnCommand<ID_TIMELINE_MAKE_TWEEN, &V::OnTimeLineEdit<E::MakeTween>, &V::OnUpdateTimeLineEdit<E::MakeTween>>(),
      OnCommand<ID_TIMELINE_REMOVE_TWEEN, &V::OnTimeLineEdit<E::RemoveTween>,
                &V::OnUpdateTimeLineEdit<E::RemoveTween>>(),
  };
  return map;
}

void CTimeLineView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  OnSize(event->size().width(), event->size().height());
}

// The control fills the pane from its top-left corner, replacing the initial rectangle at the
// first resize.
void CTimeLineView::OnSize(int cx, int cy) { m_timeLineCtrl.setGeometry(0, 0, cx, cy); }
