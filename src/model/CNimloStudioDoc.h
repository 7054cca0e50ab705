#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/CDocument.h"
#include "framework/CTimeLineDocument.h"
#include "model/CAnimation.h"
#include "model/CBezierPath.h"
#include "model/CChangedCurves.h"
#include "model/CDocumentTimeLine.h"
#include "model/CEditHistory.h"
#include "model/CEditSession.h"
#include "model/CEditTarget.h"
#include "model/CPlayback.h"
#include "model/CPlaybackClock.h"
#include "model/CPlaybackStage.h"
#include "model/EditCell.h"
#include "model/FileResult.h"
#include "model/FrameQueries.h"
#include "model/FrameSteps.h"
#include "model/LayerAppearance.h"
#include "model/StyleEdits.h"
#include "model/ToolMode.h"

// The document: an animation of layers and frames, the cell of it the tools
// edit, the tool in use and the current path.
//
// m_paths is the drawing the tools edit: that of the keyframe the edited
// cell shows (a frame that continues a keyframe edits that keyframe). The
// canvas reads and edits it directly. It is that keyframe's own list, moved
// out of the animation while it is edited and back when the edited cell
// moves to another keyframe, so moving costs nothing per path. While the
// edited cell shows no keyframe, m_paths is empty, and an edit that leaves
// paths there makes a keyframe at that cell to hold them, as part of its step.
//
// The open edit lives in a CEditSession, what the layers show around the
// edited cell comes from frame_queries, and the steps of the history see
// the document as a CEditTarget.
class CNimloStudioDoc : public CDocument, public CTimeLineDocument, public CEditTarget, private CPlaybackStage {
 public:
  // The update hint after an edit that is not a tool command (undo, redo,
  // paste...): the drawing changed, the canvas keeps its marquee.
  //
  // With this hint and kHintAnimationChanged, the hint object is either
  // null or the CChangedCurves of LastChangedCurves(): all that changed is
  // the current path, the selection and the curves it names.
  static constexpr long kHintDrawingChanged = 1;
  // The update hint after the layers, the frames or the edited cell changed
  // (also after undo and redo): views showing a cell take the edited cell
  // from the document. The canvas keeps its marquee.
  static constexpr long kHintAnimationChanged = kHintCellsChanged;

  CNimloStudioDoc();
  CNimloStudioDoc(const CNimloStudioDoc&) = delete;
  CNimloStudioDoc& operator=(const CNimloStudioDoc&) = delete;

  // The animation with the edited drawing up to date, for saving, export and
  // printing. Copies the edited drawing into it; the reference holds until
  // the next change of the document.
  const CAnimation& GetAnimation();

  // The timeline's view of the document.
  const CTimeLineSource& TimeLine() const override { return m_timeLine; }
  std::int32_t EditLayer() const override { return m_editCell.layer; }
  std::int32_t EditFrame() const override { return m_editCell.frame; }
  EditCell GetEditCell() const { return m_editCell; }
  // Moves the edited cell (an invalid layer becomes the bottom one, a
  // negative frame 0). When the keyframe edited changes, m_paths becomes the
  // new one's drawing, nothing is selected and the current path is none (the
  // pen's next click starts a path). Ignored while an edit is open. Views
  // are not updated: the caller does. The user choosing a cell stops
  // playback on it.
  void SetEditCell(std::int32_t layer, std::int32_t frame) override;
  // As SetEditCell, then updates every view with kHintAnimationChanged:
  // for steps of the history that act on another cell.
  void MoveEditCellTo(EditCell cell) override;
  bool SetLayerFlag(std::int32_t layer, bool flag, CView* sender) override;
  // The layer's visibility as the レイヤー pane sets it, its opacity kept.
  bool SetLayerVisible(std::int32_t layer, bool visible, CView* sender) override;
  // The timeline's edits, each one step of the history (timeline_edits
  // says when each can act). Nothing acts while an edit of the paths is open.
  bool CanEditTimeLine(TimeLineEdit edit, std::int32_t layer, std::int32_t frame) const override;
  bool EditTimeLine(TimeLineEdit edit, std::int32_t layer, std::int32_t frame) override;
  bool RenameLayer(std::int32_t layer, const std::string& name) override;
  bool MoveKeyFrame(std::int32_t layer, std::int32_t from, std::int32_t to) override;

  // The keyframe whose drawing m_paths is, if the edited cell shows one.
  std::optional<std::int32_t> EditKeyFrame() const { return m_editKey; }
  // The tween through the edited cell, if any, and its making, change
  // (an easing) or removal (none) as one step; false when nothing changed
  // or the layer is locked.
  std::optional<Easing> TweenAtEditCell() const;
  bool SetTween(std::optional<Easing> easing);
  // The tools leave a locked layer (its flag set) alone.
  bool IsEditLayerLocked() const;
  // The edited drawing may change: its layer exists and is not locked.
  bool CanEditDrawing() const;
  // The kind of a cell, the edited drawing's keyframe by m_paths.
  FrameKind KindAt(std::int32_t layer, std::int32_t frame) const;
  // frame_queries at the edited cell; the pointers hold until the next
  // change of the document.
  std::vector<const CLayer::Drawing*> OtherDrawingsShown() const;
  using Neighbours = frame_queries::Neighbours;
  Neighbours NeighbourDrawings() const;
  frame_queries::KeyFramesAround KeyFramesNear(std::int32_t before, std::int32_t after) const;
  std::vector<const CLayer::Drawing*> DrawingsAhead(std::size_t most) const;
  std::vector<CBezierPath> PictureShown() const;
  frame_queries::Around LayersAround() const;
  std::vector<frame_queries::ShownLayer> LayersShown() const;
  // Changes whenever what another layer shows at the edited frame may have
  // changed: edits of the animation and moves of the edited cell.
  std::uint64_t OthersRevision() const { return m_othersRevision; }

  // Runs an edit of the animation (a timeline command) as one step of the
  // history. `layer` is the one row the edit changes, or -1 for an edit of
  // the layer list (the whole list is kept). The edited cell then becomes
  // cellAfter, or stays (on a valid layer) when none is given. Views are
  // updated with kHintAnimationChanged. False, with nothing changed, when
  // the edit answers false or an edit of the paths is open.
  // Edits given the same non-zero merge key one after another make one step.
  bool ApplyTimeLineEdit(const std::function<bool(CAnimation&)>& edit, std::int32_t layer,
                         std::optional<EditCell> cellAfter = std::nullopt, std::uint64_t mergeKey = 0);
  // For the history's steps: rows [first, first + count) become layers,
  // and the edited cell becomes cell; views are updated.
  void ReplaceLayers(std::int32_t first, std::int32_t count, const std::vector<CLayer>& layers,
                     EditCell cell) override;
  // For the history's steps: sets a layer's flag and updates the views.
  void ApplyLayerFlag(std::int32_t layer, bool flag) override;

  // The property panes' edits. Each is one step of the history that marks
  // the drawing modified and updates every view; changes given the same
  // non-zero merge key one after another (the steps of one spin-box drag)
  // make one step. Each answers false, changing nothing, when it would
  // change nothing or an edit of the paths is open.
  //
  // The style shown and edited is that of the paths CSelectionEdits::Targets
  // names (those holding a selected anchor, else the current path), or,
  // when there are none, m_currentStyle.
  style_edits::Summary StyleShown() const;
  // Sets the edit's fields on those paths (not on a locked layer's), and on
  // m_currentStyle, the style last chosen. With no such paths only
  // m_currentStyle changes: it is no part of the drawing, so that makes no
  // step and leaves the modified flag alone.
  bool EditStyle(const style_edits::Edit& edit, std::uint64_t mergeKey = 0);
  // A layer's visibility and opacity (0 to 100 per cent).
  bool SetLayerAppearance(std::int32_t layer, LayerAppearance appearance, std::uint64_t mergeKey = 0);
  void ApplyLayerAppearance(std::int32_t layer, LayerAppearance appearance) override;
  // The edited layer, or nullptr. Its edited keyframe's drawing is m_paths.
  const CLayer* EditedLayer() const;
  const FrameRate& GetRate() const { return m_animation.GetRate(); }
  bool SetRate(FrameRate rate, std::uint64_t mergeKey = 0);
  // The rate rounded to whole frames per second; setting refuses a rate
  // outside CAnimation's limits.
  std::int32_t GetFrameRate() const { return m_animation.GetFrameRate(); }
  bool SetFrameRate(std::int32_t rate, std::uint64_t mergeKey = 0);
  void ApplyFrameRate(FrameRate rate) override;
  // The stage's size and background; setting refuses a stage that is not
  // Stage::IsValid().
  const Stage& GetStage() const { return m_animation.GetStage(); }
  bool SetStage(Stage stage, std::uint64_t mergeKey = 0);
  void ApplyStage(Stage stage) override;
  // The animation's length, the longest layer's; setting it makes every
  // layer that long, padding or trimming (CAnimation::SetFrameCount). The
  // edited frame stays, or becomes the last one when it is cut off.
  std::int32_t GetFrameCount() const { return m_animation.GetFrameCount(); }
  bool SetFrameCount(std::int32_t count, std::uint64_t mergeKey = 0);

  // Removes every path of one point. When any goes, the current path index
  // becomes the number of paths left, so the pen's next click starts afresh,
  // and the document counts as modified.
  void PruneCollapsedPaths();

  // Every change of the paths lies between BeginEdit and EndEdit (a
  // CEditScope where one scope holds the edit); the outermost pair makes one
  // step of the history when some path changed. Pairs nest, so that a
  // command run inside a gesture joins its step.
  void BeginEdit();
  void EndEdit();
  bool IsEditOpen() const { return m_edit.IsOpen(); }
  // Before the points or the style of a path change within an edit. Paths appended at
  // the end need no notice.
  void NoteChangingPath(std::int32_t index);
  void NoteChangingCurrentPath();
  // Removes the paths at the given indices (ascending, valid) as a step of
  // its own or as part of the open edit. The current path index keeps
  // naming the same path, or becomes the number of paths when that one goes.
  void RemovePaths(std::span<const std::int32_t> indices);

  // Selections, like the paths, change only within edits (every gesture of
  // the canvas is one), so that the document knows which paths hold one
  // without looking at every path: undo and redo then cost what the step
  // holds, not what the drawing holds. These two are for the steps and the
  // edits that replace the selection as a whole.
  void ClearSelection() override;
  void SetSelection(const CDrawingSelection& selection) override;

  // Where the last edit of the paths, undo or redo changed the curves of
  // the edited drawing, when that is all it changed of what the layers
  // show; nullptr while an edit is open or when more changed (another cell,
  // another kind of step).
  const CChangedCurves* LastChangedCurves() const { return m_edit.LastChangedCurves(); }
  // The same as the hint object of an update.
  void* ChangedCurvesHint() { return m_edit.LastChangedCurves(); }
  // For the steps of the history: where an undo or redo changes curves.
  CChangedCurves& CurvesChanging() override { return m_edit.CurvesChanging(); }
  std::vector<CBezierPath>& EditedPaths() override { return m_paths; }
  void SetCurrentPathIndex(std::int32_t index) override { m_currentPath = index; }

  // Takes a step of another kind (one that is not a change of the paths),
  // already applied to the document, as the next step of the history
  // (CEditHistory::Push says what the merge key does).
  void AddStep(std::unique_ptr<CEditStep> step, std::uint64_t mergeKey = 0);

  // Playback of the frames (CPlayback), from the edited frame to the last
  // one and then looping over all of them, at the animation's frame rate.
  // The frame shown is the edited frame; the window side wakes
  // OnPlaybackTick() after TimeToNextFrame(). Every edit of the document
  // stops playback first.
  bool IsPlaying() const { return m_playback.IsPlaying(); }
  // Playback ends on the frame shown.
  void StopPlayback() { m_playback.Stop(); }
  // Shows the frame due now; views are updated when it is another one.
  void OnPlaybackTick() { m_playback.OnTick(); }
  // Until the next frame is due; zero while stopped.
  std::chrono::milliseconds TimeToNextFrame() const { return m_playback.TimeToNextFrame(); }
  // The time playback keeps, the steady clock's by default (tests step
  // their own). Ignored while playing.
  void SetPlaybackTime(CPlaybackClock::Now now) { m_playback.SetTime(std::move(now)); }

  const CEditHistory& History() const { return m_history; }
  // Undo and redo do nothing while an edit is open.
  bool CanUndo() const;
  bool CanRedo() const;

  bool OnNewDocument() override;
  // The prefix of the layer names a new document and a new layer get, in the
  // user's language; the next new document starts with it.
  void SetLayerNamePrefix(std::string prefix) { m_layerPrefix = std::move(prefix); }
  // Starts a new document, as OnNewDocument does, holding the animation: how
  // a drawing of another program's format opens, untitled and unmodified.
  void NewDocumentFrom(CAnimation animation);
  // Replaces the drawing with the file's, as a new document would start:
  // current path none, select tool, unmodified, named after the file. A file
  // that cannot be read or is not a valid drawing changes nothing at all.
  // The caller gives the views their initial update, as after a new document.
  FileResult OnOpenDocument(const std::string& pathName);
  // Writes the drawing to the file atomically; on success the document takes
  // the file's name and is unmodified, on failure nothing changes here and
  // the old file, if any, is intact.
  FileResult OnSaveDocument(const std::string& pathName);

  // 0 <= m_currentPath < number of paths.
  bool HasCurrentPath() const;
  std::int32_t PathCount() const { return static_cast<std::int32_t>(m_paths.size()); }

  // Chooses the tool: stops playback, drops the paths left with a single
  // point and refreshes every view. The pen also gets ready to start a path
  // after the last one, as part of the same undo step as the drop.
  void UseTool(ToolMode tool);
  // The tool commands by name, each UseTool of its own mode. The command map
  // reaches the same through one row per pair of kToolModeCommands.
  void OnToolSelect();
  void OnToolDirectSelect();
  void OnToolRangeSelect();
  void OnToolPen();
  void OnToolAddAnchor();
  void OnToolDeleteAnchor();
  void OnControlPlay() { m_playback.OnPlay(); }
  void OnControlStop() { m_playback.OnStop(); }
  void OnControlFirst() { m_playback.OnFirst(); }
  void OnControlPrevFrame() { m_playback.OnPrevFrame(); }
  void OnControlNextFrame() { m_playback.OnNextFrame(); }
  void OnControlLast() { m_playback.OnLast(); }
  void OnEditUndo();
  void OnEditRedo();
  void OnEditSelectAll();
  void OnEditFlipHorizontal();
  void OnEditFlipVertical();

  void OnUpdateToolSelect(CCmdUI* ui);
  void OnUpdateToolDirectSelect(CCmdUI* ui);
  void OnUpdateToolRangeSelect(CCmdUI* ui);
  void OnUpdateToolPen(CCmdUI* ui);
  void OnUpdateToolAddAnchor(CCmdUI* ui);
  void OnUpdateToolDeleteAnchor(CCmdUI* ui);
  void OnUpdateControlPlay(CCmdUI* ui) { m_playback.OnUpdatePlay(ui); }
  void OnUpdateControlStop(CCmdUI* ui) { m_playback.OnUpdateStop(ui); }
  void OnUpdateControlFirst(CCmdUI* ui) { m_playback.OnUpdateStep(ui, frame_steps::Step::First); }
  void OnUpdateControlPrevFrame(CCmdUI* ui) { m_playback.OnUpdateStep(ui, frame_steps::Step::Previous); }
  void OnUpdateControlNextFrame(CCmdUI* ui) { m_playback.OnUpdateStep(ui, frame_steps::Step::Next); }
  void OnUpdateControlLast(CCmdUI* ui) { m_playback.OnUpdateStep(ui, frame_steps::Step::Last); }
  void OnUpdateEditUndo(CCmdUI* ui);
  void OnUpdateEditRedo(CCmdUI* ui);
  void OnUpdateEditSelectAll(CCmdUI* ui);
  // Either flip: something to flip on a layer that may change.
  void OnUpdateEditFlip(CCmdUI* ui);

  std::vector<CBezierPath> m_paths;
  // -1: none. count or more: none, and the pen's next click appends a path,
  // which this unchanged index then designates.
  std::int32_t m_currentPath = -1;
  ToolMode m_tool = TOOL_SELECT;
  // The style new paths take: the one last chosen, the default at start.
  PathStyle m_currentStyle;

 protected:
  std::span<const CommandEntry> GetCommandMap() const override;

 private:
  // What the command map runs for each pair of kToolModeCommands.
  template <ToolMode Tool>
  void OnToolCommand() {
    UseTool(Tool);
  }
  template <ToolMode Tool>
  void OnUpdateToolCommand(CCmdUI* ui) {
    ShowTool(ui, Tool);
  }
  template <std::size_t... I>
  static constexpr auto ToolCommandMap(std::index_sequence<I...> pairs);
  // SetEditCell without stopping playback.
  void MoveEditCell(std::int32_t layer, std::int32_t frame);
  // Playback's view of the document: the edited frame of the edited layer.
  std::int32_t ShownFrame() const override { return m_editCell.frame; }
  std::int32_t LastFrame() const override { return m_animation.GetLastFrame(); }
  ::FrameRate Rate() const override { return m_animation.GetRate(); }
  void PrepareToPlay() override;
  void ShowPlayedFrame(std::int32_t frame) override;
  void ShowSteppedFrame(std::int32_t frame) override { MoveEditCellTo({m_editCell.layer, frame}); }
  void ShowTool(CCmdUI* ui, ToolMode tool) const;
  // Undo or redo of one step, noting where it changed the curves.
  void MoveHistory(bool back);
  // After the history moved: modified unless back at the saved position,
  // and every view shows the drawing anew, where the step changed it when
  // that is known.
  void HistoryMoved();
  void ForgetHistory();
  // EndEdit, whose step may join the last one by the merge key.
  void FinishEdit(std::uint64_t mergeKey);
  frame_queries::Edited EditedDrawing() const { return {m_editCell, m_editKey, m_paths}; }
  // Starts afresh on animation, as a new or opened document does.
  void TakeAnimation(CAnimation animation);
  // Puts m_paths back into its keyframe (m_paths then empty), and takes the
  // edited cell's keyframe drawing out into m_paths.
  void ParkEditedDrawing();
  void LoadEditedDrawing();
  // The keyframe a cell edits: none on an empty cell or one a tween
  // computes, which shows a drawing of its own.
  std::optional<std::int32_t> KeyEditedAt(EditCell cell) const;
  bool IsComputedCell(EditCell cell) const;
  // Between a tween's keyframes, whether or not its frames can be computed.
  bool IsInsideTween(EditCell cell) const;
  // The step for a keyframe made by an edit that left paths on a cell
  // without one, or nullptr.
  std::unique_ptr<CEditStep> MakeKeyFrameForPaths();

  friend class CDocumentTimeLine;
  const CAnimation& Animation() const { return m_animation; }

  // The edited drawing's keyframe lives in m_paths, not here.
  CAnimation m_animation;
  std::string m_layerPrefix{layer_names::kPrefix};
  EditCell m_editCell{0, 0};
  std::optional<std::int32_t> m_editKey;
  std::uint64_t m_othersRevision = 0;
  CDocumentTimeLine m_timeLine{*this};
  CPlayback m_playback{*this};

  CEditHistory m_history;
  CEditSession m_edit;
};
