/*
 * Holds an animation together with the one drawing being edited, and turns commands, history moves
 * and file access into changes of both. The edited keyframe's paths are moved out of the animation
 * into m_paths: ParkEditedDrawing puts them back and LoadEditedDrawing takes out those of
 * m_editCell, so layers are replaced between the two. Drawing edits run from BeginEdit to
 * FinishEdit and timeline edits through ApplyTimeLineEdit; both hand what changed to AddStep. Undo
 * and redo come back through the Apply methods and ReplaceLayers, which record nothing.
 */
#include "model/CNimloStudioDoc.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "model/CAnimationEditStep.h"
#include "model/CAnimationFile.h"
#include "model/CCompoundEditStep.h"
#include "model/CEditScope.h"
#include "model/CFrameRateStep.h"
#include "model/CLayerAppearanceStep.h"
#include "model/CLayerFlagStep.h"
#include "model/CSelectionEdits.h"
#include "model/CStageStep.h"
#include "model/PathListEdits.h"
#include "model/TimeLineEdits.h"
#include "model/UnselectedCopy.h"

namespace {

// The name a document keeps for its file: absolute, so that it still names
// the same file for a later save or the recent-file list.
std::string DocumentPathName(const std::string& pathName) {
  // The error code keeps std::filesystem::absolute from throwing; on failure the name is kept as
  // it was given.
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(pathName, ec);
  return ec ? pathName : absolute.lexically_normal().string();
}

// Swaps a drawing into a keyframe's slot for as long as it lives, and back
// however the scope ends.
class LentDrawing {
 public:
  // Swapping twice restores both sides, so the constructor and destructor share one function; a
  // null slot makes both do nothing.
  LentDrawing(CLayer::Drawing* slot, CLayer::Drawing& drawing) : m_slot(slot), m_drawing(drawing) { Swap(); }
  ~LentDrawing() { Swap(); }
  // A copy would swap once more when it dies and leave the drawing on the wrong side.
  LentDrawing(const LentDrawing&) = delete;
  LentDrawing& operator=(const LentDrawing&) = delete;

 private:
  void Swap() {
    if (m_slot != nullptr) m_slot->swap(m_drawing);
  }
  CLayer::Drawing* m_slot;
  CLayer::Drawing& m_drawing;
};

// The inner copy returns the position after the first array's entries, which is where the second
// array's begin.
template <std::size_t First, std::size_t Second>
constexpr std::array<CommandEntry, First + Second> JoinedEntries(const std::array<CommandEntry, First>& first,
                                                                 const std::array<CommandEntry, Second>& second) {
  std::array<CommandEntry, First + Second> joined{};
  std::copy(second.begin(), second.end(), std::copy(first.begin(), first.end(), joined.begin()));
  return joined;
}

}  // namespace

CNimloStudioDoc::CNimloStudioDoc() { TakeAnimation(CAnimation::NewDocument()); }

void CNimloStudioDoc::TakeAnimation(CAnimation animation) {
  StopPlayback();
  // The key and paths belong to the old animation. Both are dropped, not parked, and m_paths must
  // be empty because LoadEditedDrawing leaves it alone for a cell that shows nothing.
  m_editKey.reset();
  m_paths.clear();
  m_animation = std::move(animation);
  m_animation.SetLayerNamePrefix(m_layerPrefix);
  m_editCell = {m_animation.GetLayerCount() - 1, 0};
  ++m_othersRevision;
  LoadEditedDrawing();
  // Set after loading, which would otherwise leave the index past the last path when the pen is
  // the tool.
  m_currentPath = -1;
}

void CNimloStudioDoc::ParkEditedDrawing() {
  m_edit.SetCurvesKnown(false);
  // Works on m_paths, so it has to come before the paths are moved into the slot.
  ClearSelection();
  if (m_editKey) {
    if (CLayer::Drawing* slot = m_animation.EditableDrawingAt(m_editCell.layer, *m_editKey)) *slot = std::move(m_paths);
  }
  // A moved-from vector has no promised content. Where there is no keyframe, this also discards
  // the copy made for a computed frame.
  m_paths.clear();
  m_editKey.reset();
  ++m_othersRevision;
}

void CNimloStudioDoc::LoadEditedDrawing() {
  m_edit.ForgetHolders();
  // Stays empty for a computed frame, so parking later drops the copy in m_paths instead of
  // writing it over a keyframe.
  m_editKey = KeyEditedAt(m_editCell);
  if (IsComputedCell(m_editCell)) {
    // A computed frame is shown as a drawing of no keyframe: the first edit
    // makes it a keyframe of its own, as on an empty cell.
    m_paths = UnselectedCopy(*m_animation.DrawingAt(m_editCell.layer, m_editCell.frame));
  } else if (m_editKey) {
    CLayer::Drawing* slot = m_animation.EditableDrawingAt(m_editCell.layer, *m_editKey);
    m_paths = std::move(*slot);
    // Makes the lent slot surely empty after the move, which the tween and kind queries count on.
    slot->clear();
  }
  // With the pen, the index one past the last path means that no path is current yet and the next
  // one will be new.
  m_currentPath = m_tool == TOOL_PEN ? PathCount() : -1;
  ++m_othersRevision;
}

const CAnimation& CNimloStudioDoc::GetAnimation() {
  if (m_editKey) {
    // Written as a copy because the drawing stays under edit in m_paths; parking later overwrites
    // it with the final paths.
    if (CLayer::Drawing* slot = m_animation.EditableDrawingAt(m_editCell.layer, *m_editKey)) *slot = UnselectedCopy(m_paths);
  }
  return m_animation;
}

// Stops playback and then moves, whereas MoveEditCell leaves playback running so that
// ShowPlayedFrame can use it.
void CNimloStudioDoc::SetEditCell(std::int32_t layer, std::int32_t frame) {
  StopPlayback();
  MoveEditCell(layer, frame);
}

void CNimloStudioDoc::MoveEditCell(std::int32_t layer, std::int32_t frame) {
  // An open edit began from the paths now in m_paths, so they must not be exchanged under it.
  if (IsEditOpen()) return;
  if (!m_animation.IsValidLayer(layer)) layer = m_animation.GetLayerCount() - 1;
  const EditCell cell{layer, std::max(frame, 0)};
  if (cell == m_editCell) return;
  const std::optional<std::int32_t> key = KeyEditedAt(cell);
  // The tween tests are needed because a lent key has an empty slot. With a tween from 0 to 10 and
  // key 0 lent, frame 5 does not count as computed and seems to share key 0, though it has a
  // drawing of its own to show.
  if (cell.layer == m_editCell.layer && key == m_editKey && !IsInsideTween(cell) && !IsInsideTween(m_editCell)) {
    // The same drawing stays edited; only the other layers may show others.
    m_editCell = cell;
    ++m_othersRevision;
    return;
  }
  ParkEditedDrawing();
  m_editCell = cell;
  LoadEditedDrawing();
}

void CNimloStudioDoc::MoveEditCellTo(EditCell cell) {
  if (cell == m_editCell) return;
  SetEditCell(cell.layer, cell.frame);
  UpdateAllViews(nullptr, kHintAnimationChanged, nullptr);
}

bool CNimloStudioDoc::SetLayerFlag(std::int32_t layer, bool flag, CView* sender) {
  StopPlayback();
  if (!m_animation.IsValidLayer(layer) || m_animation.GetLayer(layer).GetFlag() == flag || IsEditOpen()) return false;
  // A step of its own, without the layer's drawings: only the flag changes.
  m_animation.GetLayer(layer).SetFlag(flag);
  // The test above makes sure that the old flag was the opposite, which is what the step's undo
  // applies.
  AddStep(std::make_unique<CLayerFlagStep>(layer, flag));
  UpdateAllViews(sender, kHintAnimationChanged, nullptr);
  return true;
}

// Every view is told, the sender too: the step goes through the appearance
// that the レイヤー pane sets.
bool CNimloStudioDoc::SetLayerVisible(std::int32_t layer, bool visible, CView*) {
  if (!m_animation.IsValidLayer(layer)) return false;
  LayerAppearance appearance = LayerAppearance::Of(m_animation.GetLayer(layer));
  appearance.visible = visible;
  return SetLayerAppearance(layer, appearance);
}

// Called back by the step while the history moves, so it changes the layer and tells the views but
// adds no step.
void CNimloStudioDoc::ApplyLayerFlag(std::int32_t layer, bool flag) {
  StopPlayback();
  if (!m_animation.IsValidLayer(layer)) return;
  m_animation.GetLayer(layer).SetFlag(flag);
  UpdateAllViews(nullptr, kHintAnimationChanged, nullptr);
}

style_edits::Summary CNimloStudioDoc::StyleShown() const {
  const std::vector<std::int32_t> targets = CSelectionEdits::Targets(*this);
  // Without targets, the style chosen for later use is shown instead of a summary of paths.
  return targets.empty() ? style_edits::Of(m_currentStyle) : style_edits::Summarize(m_paths, targets);
}

bool CNimloStudioDoc::EditStyle(const style_edits::Edit& edit, std::uint64_t mergeKey) {
  StopPlayback();
  if (IsEditOpen() || edit.IsEmpty()) return false;
  if (edit.widthMilli && !PathStyle::IsValidWidth(*edit.widthMilli)) return false;
  const std::vector<std::int32_t> targets = CSelectionEdits::Targets(*this);
  // Refused before m_currentStyle is touched, so a locked layer with targets leaves the chosen
  // style as it was too.
  if (!targets.empty() && !CanEditDrawing()) return false;
  const PathStyle chosen = style_edits::Applied(m_currentStyle, edit);
  const bool choiceChanged = chosen != m_currentStyle;
  m_currentStyle = chosen;
  std::vector<std::int32_t> restyled;
  for (const std::int32_t index : targets) {
    const PathStyle& style = m_paths[static_cast<std::size_t>(index)].m_style;
    // Paths that already look as asked are left out, so that an edit without effect opens no step.
    if (style_edits::Applied(style, edit) != style) restyled.push_back(index);
  }
  // The chosen style is not part of the history: a change of it alone is reported to the caller
  // but cannot be undone.
  if (restyled.empty()) return choiceChanged;
  BeginEdit();
  for (const std::int32_t index : restyled) {
    // Has to come before the style is written, while the path still has its old state.
    NoteChangingPath(index);
    PathStyle& style = m_paths[static_cast<std::size_t>(index)].m_style;
    style = style_edits::Applied(style, edit);
  }
  FinishEdit(mergeKey);
  UpdateAllViews(nullptr, kHintDrawingChanged, ChangedCurvesHint());
  return true;
}

bool CNimloStudioDoc::SetLayerAppearance(std::int32_t layer, LayerAppearance appearance, std::uint64_t mergeKey) {
  StopPlayback();
  // Clamped before the comparison: asking for 120 on a layer at 100 then counts as no change and
  // adds no step.
  appearance.opacity = std::clamp(appearance.opacity, 0, CLayer::kOpaque);
  if (IsEditOpen() || !m_animation.IsValidLayer(layer)) return false;
  const LayerAppearance before = LayerAppearance::Of(m_animation.GetLayer(layer));
  if (before == appearance) return false;
  appearance.ApplyTo(m_animation.GetLayer(layer));
  AddStep(std::make_unique<CLayerAppearanceStep>(layer, before, appearance), mergeKey);
  UpdateAllViews(nullptr, kHintAnimationChanged, nullptr);
  return true;
}

void CNimloStudioDoc::ApplyLayerAppearance(std::int32_t layer, LayerAppearance appearance) {
  StopPlayback();
  if (!m_animation.IsValidLayer(layer)) return;
  appearance.ApplyTo(m_animation.GetLayer(layer));
  UpdateAllViews(nullptr, kHintAnimationChanged, nullptr);
}

const CLayer* CNimloStudioDoc::EditedLayer() const {
  return m_animation.IsValidLayer(m_editCell.layer) ? &m_animation.GetLayer(m_editCell.layer) : nullptr;
}

bool CNimloStudioDoc::SetRate(FrameRate rate, std::uint64_t mergeKey) {
  StopPlayback();
  const FrameRate before = m_animation.GetRate();
  if (IsEditOpen() || rate == before) return false;
  m_animation.SetRate(rate);
  AddStep(std::make_unique<CFrameRateStep>(before, rate), mergeKey);
  UpdateAllViews(nullptr, kHintAnimationChanged, nullptr);
  return true;
}

bool CNimloStudioDoc::SetFrameRate(std::int32_t rate, std::uint64_t mergeKey) {
  const std::optional<FrameRate> whole = FrameRate::Whole(rate);
  // A number that FrameRate::Whole turns down ends here, before playback is stopped.
  return whole && SetRate(*whole, mergeKey);
}

void CNimloStudioDoc::ApplyFrameRate(FrameRate rate) {
  StopPlayback();
  m_animation.SetRate(rate);
  UpdateAllViews(nullptr, kHintAnimationChanged, nullptr);
}

bool CNimloStudioDoc::SetStage(Stage stage, std::uint64_t mergeKey) {
  StopPlayback();
  const Stage before = m_animation.GetStage();
  // SetStage comes last since it changes the animation; if it refuses the stage, no step is
  // recorded.
  if (IsEditOpen() || stage == before || !m_animation.SetStage(stage)) return false;
  AddStep(std::make_unique<CStageStep>(before, stage), mergeKey);
  UpdateAllViews(nullptr, kHintAnimationChanged, nullptr);
  return true;
}

void CNimloStudioDoc::ApplyStage(Stage stage) {
  StopPlayback();
  m_animation.SetStage(stage);
  UpdateAllViews(nullptr, kHintAnimationChanged, nullptr);
}

bool CNimloStudioDoc::SetFrameCount(std::int32_t count, std::uint64_t mergeKey) {
  if (count < 1 || count > CLayer::kMaxFrames) return false;
  // Keeps the edited cell inside the new length: at frame 14, a count of 10 moves it to frame 9.
  const EditCell after{m_editCell.layer, std::min(m_editCell.frame, count - 1)};
  return ApplyTimeLineEdit([count](CAnimation& animation) { return animation.SetFrameCount(count); }, -1, after,
                           mergeKey);
}

bool CNimloStudioDoc::CanEditTimeLine(TimeLineEdit edit, std::int32_t layer, std::int32_t frame) const {
  return !IsEditOpen() && timeline_edits::CanApply(m_animation, edit, {layer, frame});
}

bool CNimloStudioDoc::EditTimeLine(TimeLineEdit edit, std::int32_t layer, std::int32_t frame) {
  const EditCell cell{layer, frame};
  if (!CanEditTimeLine(edit, layer, frame)) return false;
  // Worked out from the animation as it is before the edit, so it must stay ahead of
  // ApplyTimeLineEdit.
  const EditCell after = timeline_edits::CellAfter(m_animation, edit, cell);
  return ApplyTimeLineEdit([edit, cell](CAnimation& animation) { return timeline_edits::Apply(animation, edit, cell); },
                           timeline_edits::RowChanged(edit, cell), after);
}

bool CNimloStudioDoc::RenameLayer(std::int32_t layer, const std::string& name) {
  if (!m_animation.IsValidLayer(layer) || m_animation.GetLayer(layer).GetName() == name ||
      !CLayer::IsValidName(name)) {
    return false;
  }
  // Capturing the name by reference is enough, because the edit is run before ApplyTimeLineEdit
  // returns.
  return ApplyTimeLineEdit([layer, &name](CAnimation& animation) { return animation.RenameLayer(layer, name); },
                           layer);
}

bool CNimloStudioDoc::MoveKeyFrame(std::int32_t layer, std::int32_t from, std::int32_t to) {
  if (!m_animation.IsValidLayer(layer) || m_animation.GetLayer(layer).GetFlag()) return false;
  // The edited cell goes along to the key's new frame, so the same drawing stays under edit.
  return ApplyTimeLineEdit([layer, from, to](CAnimation& animation) { return animation.MoveKeyFrame(layer, from, to); },
                           layer, EditCell{layer, to});
}

std::optional<std::int32_t> CNimloStudioDoc::KeyEditedAt(EditCell cell) const {
  // A computed frame answers no key, which makes the first edit there create one in
  // MakeKeyFrameForPaths.
  if (!m_animation.IsValidLayer(cell.layer) || IsComputedCell(cell)) return std::nullopt;
  return m_animation.GetLayer(cell.layer).KeyFrameShownAt(cell.frame);
}

bool CNimloStudioDoc::IsInsideTween(EditCell cell) const {
  if (!m_animation.IsValidLayer(cell.layer)) return false;
  // TweenKeyAt looks at keys and tween entries, not at drawings, so the answer holds while a
  // keyframe's drawing is lent.
  const std::optional<std::int32_t> key = m_animation.GetLayer(cell.layer).TweenKeyAt(cell.frame);
  return key && *key != cell.frame;
}

bool CNimloStudioDoc::IsComputedCell(EditCell cell) const {
  // Only meaningful while no keyframe of the layer is lent to m_paths: the
  // lent one's slot is empty, and a tween computes nothing from an empty
  // drawing.
  return m_animation.IsValidLayer(cell.layer) && m_animation.GetLayer(cell.layer).TweenAt(cell.frame).has_value();
}

bool CNimloStudioDoc::SetTween(std::optional<Easing> easing) {
  const EditCell cell = m_editCell;
  // The flag is tested here because ApplyTimeLineEdit itself does not look at it.
  if (IsEditLayerLocked()) return false;
  return ApplyTimeLineEdit(
      [cell, easing](CAnimation& animation) {
        return easing ? animation.SetTween(cell.layer, cell.frame, *easing)
                      : animation.RemoveTween(cell.layer, cell.frame);
      },
      cell.layer);
}

std::optional<Easing> CNimloStudioDoc::TweenAtEditCell() const {
  if (!m_animation.IsValidLayer(m_editCell.layer)) return std::nullopt;
  const CLayer& layer = m_animation.GetLayer(m_editCell.layer);
  const std::optional<std::int32_t> key = layer.TweenKeyAt(m_editCell.frame);
  if (!key) return std::nullopt;
  // TweenKeyAt answers a key that has a tween entry, so at() finds it.
  return layer.GetTweens().at(*key);
}

bool CNimloStudioDoc::IsEditLayerLocked() const {
  return m_animation.IsValidLayer(m_editCell.layer) && m_animation.GetLayer(m_editCell.layer).GetFlag();
}

// Not the plain opposite of IsEditLayerLocked: where the cell's layer is invalid, both answer
// false.
bool CNimloStudioDoc::CanEditDrawing() const {
  return m_animation.IsValidLayer(m_editCell.layer) && !m_animation.GetLayer(m_editCell.layer).GetFlag();
}

FrameKind CNimloStudioDoc::KindAt(std::int32_t layer, std::int32_t frame) const {
  // The edited drawing is passed beside the animation, whose own slot for that keyframe is empty
  // while it is lent.
  return frame_queries::KindAt(m_animation, EditedDrawing(), layer, frame);
}

std::vector<const CLayer::Drawing*> CNimloStudioDoc::OtherDrawingsShown() const {
  return frame_queries::OtherDrawingsShown(m_animation, m_editCell);
}

CNimloStudioDoc::Neighbours CNimloStudioDoc::NeighbourDrawings() const {
  return frame_queries::NeighbourDrawings(m_animation, m_editCell);
}

frame_queries::KeyFramesAround CNimloStudioDoc::KeyFramesNear(std::int32_t before, std::int32_t after) const {
  return frame_queries::KeyFramesNear(m_animation, m_editCell, before, after);
}

std::vector<const CLayer::Drawing*> CNimloStudioDoc::DrawingsAhead(std::size_t most) const {
  return frame_queries::DrawingsAhead(m_animation, m_editCell, IsPlaying(), most);
}

std::vector<CBezierPath> CNimloStudioDoc::PictureShown() const {
  return frame_queries::PictureShown(m_animation, EditedDrawing());
}

frame_queries::Around CNimloStudioDoc::LayersAround() const {
  return frame_queries::LayersAround(m_animation, m_editCell);
}

std::vector<frame_queries::ShownLayer> CNimloStudioDoc::LayersShown() const {
  return frame_queries::LayersShown(m_animation, EditedDrawing());
}

// Runs an edit between two snapshots and records both as one step. Layer -1 takes all rows, which
// an edit that adds or removes layers needs; another value takes that row alone, so such an edit
// must leave the other rows as they are.
bool CNimloStudioDoc::ApplyTimeLineEdit(const std::function<bool(CAnimation&)>& edit, std::int32_t layer,
                                        std::optional<EditCell> cellAfter, std::uint64_t mergeKey) {
  StopPlayback();
  if (IsEditOpen() || (layer != -1 && !m_animation.IsValidLayer(layer))) return false;
  const EditCell cellBefore = m_editCell;
  // Kept for the failing case, since loading the drawing again resets the current path.
  const std::int32_t currentPath = m_currentPath;
  // Puts the edited paths back first, so that both the snapshot and the edit see the whole
  // drawing.
  ParkEditedDrawing();
  const std::int32_t first = layer == -1 ? 0 : layer;
  const auto rows = [&](std::int32_t count) {
    return std::vector<CLayer>(m_animation.GetLayers().begin() + first,
                               m_animation.GetLayers().begin() + first + count);
  };
  std::vector<CLayer> before = rows(layer == -1 ? m_animation.GetLayerCount() : 1);
  if (!edit(m_animation)) {
    // The edit may have changed the animation before it gave up.
    m_animation.ReplaceLayers(first, layer == -1 ? m_animation.GetLayerCount() : 1, before);
    LoadEditedDrawing();
    m_currentPath = currentPath;
    return false;
  }
  // Taken before the drawing is loaded again, which would leave the edited keyframe empty in the
  // snapshot. Adding a layer to three gives 3 rows before and 4 after.
  std::vector<CLayer> after = rows(layer == -1 ? m_animation.GetLayerCount() : 1);
  m_editCell = cellAfter.value_or(m_editCell);
  // The edit may have removed the cell's layer; the last one takes its place.
  if (!m_animation.IsValidLayer(m_editCell.layer)) m_editCell.layer = m_animation.GetLayerCount() - 1;
  m_editCell.frame = std::max(m_editCell.frame, 0);
  LoadEditedDrawing();
  AddStep(std::make_unique<CAnimationEditStep>(first, std::move(before), std::move(after), cellBefore, m_editCell),
          mergeKey);
  UpdateAllViews(nullptr, kHintAnimationChanged, nullptr);
  return true;
}

void CNimloStudioDoc::ReplaceLayers(std::int32_t first, std::int32_t count, const std::vector<CLayer>& layers,
                                    EditCell cell) {
  StopPlayback();
  // The old drawing has to return to its own row before the swap; parked afterwards, it would land
  // in a new row.
  ParkEditedDrawing();
  m_animation.ReplaceLayers(first, count, layers);
  m_editCell = cell;
  if (!m_animation.IsValidLayer(m_editCell.layer)) m_editCell.layer = m_animation.GetLayerCount() - 1;
  LoadEditedDrawing();
  UpdateAllViews(nullptr, kHintAnimationChanged, nullptr);
}

void CNimloStudioDoc::PruneCollapsedPaths() {
  // One pass finds the same paths as restarting after each removal would.
  std::vector<std::int32_t> collapsed;
  std::int32_t index = 0;
  for (const CBezierPath& path : m_paths) {
    // A path of one point has no curve yet, such as one started and then left.
    if (path.m_points.size() == 1) collapsed.push_back(index);
    ++index;
  }
  if (collapsed.empty()) return;
  // Puts the removal and the new current index into one edit, so undo takes back both.
  const CEditScope edit(*this);
  RemovePaths(collapsed);
  // Set after RemovePaths, which works out an index of its own.
  m_currentPath = PathCount();
  SetModifiedFlag();
}

void CNimloStudioDoc::BeginEdit() {
  // Stopped before the session takes its starting point, so that playback cannot move the cell
  // under the open edit.
  StopPlayback();
  m_edit.Begin(m_paths, m_currentPath, IsModified());
}

void CNimloStudioDoc::EndEdit() { FinishEdit(0); }

void CNimloStudioDoc::FinishEdit(std::uint64_t mergeKey) {
  std::optional<CEditSession::Finished> finished = m_edit.End(m_paths, m_currentPath);
  if (!finished) return;
  // No step means that the paths ended as they began, so nothing goes into the history.
  if (!finished->step) {
    // Unchanged: the flag as the edit found it, even when a tool marked the
    // drawing modified on the way.
    SetModifiedFlag(finished->modifiedAtBegin);
    return;
  }
  // Has to precede SetCell: on a cell without a keyframe, this call is what gives m_editKey its
  // value.
  std::unique_ptr<CEditStep> keyStep = MakeKeyFrameForPaths();
  if (m_editKey) finished->step->SetCell({m_editCell.layer, *m_editKey});
  const bool kindChanged = keyStep != nullptr || m_paths.empty() != finished->emptyAtBegin;
  // A keyframe made or emptied changes more than curves.
  m_edit.SetCurvesKnown(!kindChanged);
  if (keyStep) {
    std::vector<std::unique_ptr<CEditStep>> steps;
    // The keyframe comes first, because the drawing step needs a keyframe to be redone onto.
    steps.push_back(std::move(keyStep));
    steps.push_back(std::move(finished->step));
    AddStep(std::make_unique<CCompoundEditStep>(std::move(steps)));
  } else {
    // The merge key is passed on just here; an edit that also made a keyframe is added without it.
    AddStep(std::move(finished->step), mergeKey);
  }
  if (kindChanged) UpdateAllViews(nullptr, kHintAnimationChanged, nullptr);
}

std::unique_ptr<CEditStep> CNimloStudioDoc::MakeKeyFrameForPaths() {
  const std::int32_t layer = m_editCell.layer;
  // An existing key needs no step, and an empty drawing makes no keyframe.
  if (m_editKey || m_paths.empty() || !m_animation.IsValidLayer(layer)) return nullptr;
  std::vector<CLayer> before{m_animation.GetLayer(layer)};
  // On a computed frame the new keyframe starts as the frame was, splitting
  // the tween, so that the edit's own step redoes onto what it began from.
  const bool computed = IsComputedCell(m_editCell);
  if (!(computed ? m_animation.InsertKeyFrame(layer, m_editCell.frame)
                 : m_animation.InsertEmptyKeyFrame(layer, m_editCell.frame)))
    return nullptr;
  // The paths stay in m_paths: they are the new keyframe's drawing.
  m_editKey = m_editCell.frame;
  // Copied before the slot is cleared, so that redo brings back the computed drawing the edit
  // started from.
  std::vector<CLayer> after{m_animation.GetLayer(layer)};
  // The paths are already in m_paths, so the slot is emptied as for any lent keyframe.
  if (computed) m_animation.EditableDrawingAt(layer, m_editCell.frame)->clear();
  return std::make_unique<CAnimationEditStep>(layer, std::move(before), std::move(after), m_editCell, m_editCell);
}

void CNimloStudioDoc::NoteChangingPath(std::int32_t index) { m_edit.WillChange(m_paths, index); }

void CNimloStudioDoc::NoteChangingCurrentPath() { NoteChangingPath(m_currentPath); }

// The indices must be in ascending order, as the binary search below depends on it, and are those
// from before the removal.
void CNimloStudioDoc::RemovePaths(std::span<const std::int32_t> indices) {
  if (indices.empty()) return;
  const CEditScope edit(*this);
  // Told while the paths are still in the list; after EraseAt they would be gone.
  m_edit.WillRemove(m_paths, indices);
  if (HasCurrentPath()) {
    const auto below = std::lower_bound(indices.begin(), indices.end(), m_currentPath);
    const bool removed = below != indices.end() && *below == m_currentPath;
    // With current path 5 and paths 1 and 3 removed, two lie below it and it becomes 3. If the
    // current path itself goes, the index becomes the new path count, which names no path.
    m_currentPath = removed ? PathCount() - static_cast<std::int32_t>(indices.size())
                            : m_currentPath - static_cast<std::int32_t>(below - indices.begin());
  }
  path_list::EraseAt(m_paths, indices);
  SetModifiedFlag();
}

void CNimloStudioDoc::AddStep(std::unique_ptr<CEditStep> step, std::uint64_t mergeKey) {
  if (!step) return;
  m_history.Push(std::move(step), mergeKey);
  // The history has the last word on the modified flag, whatever a tool has set on the way.
  SetModifiedFlag(m_history.IsModified());
}

void CNimloStudioDoc::ClearSelection() { m_edit.ClearSelection(m_paths); }

void CNimloStudioDoc::SetSelection(const CDrawingSelection& selection) { m_edit.SetSelection(m_paths, selection); }

bool CNimloStudioDoc::CanUndo() const { return !IsEditOpen() && m_history.CanUndo(); }
bool CNimloStudioDoc::CanRedo() const { return !IsEditOpen() && m_history.CanRedo(); }

void CNimloStudioDoc::OnEditUndo() {
  // Stopped before the test, because stopping playback may be part of reaching the state that undo
  // acts on.
  StopPlayback();
  if (!CanUndo()) return;
  MoveHistory(true);
  HistoryMoved();
}

void CNimloStudioDoc::OnEditRedo() {
  StopPlayback();
  if (!CanRedo()) return;
  MoveHistory(false);
  HistoryMoved();
}

// Moves one step and judges afterwards whether the curves that the step noted describe the whole
// change; if not, a view cannot rely on them alone.
void CNimloStudioDoc::MoveHistory(bool back) {
  m_edit.CurvesChanging().Clear();
  // Looked up before the move, after which the history would answer a different step.
  const CEditStep* step = back ? m_history.StepToUndo() : m_history.StepToRedo();
  const bool notes = step != nullptr && step->NotesChangedCurves();
  // Parking and loading both raise this number, so a difference afterwards shows that the step
  // exchanged the edited drawing.
  const std::uint64_t othersRevision = m_othersRevision;
  const std::optional<std::int32_t> editKey = m_editKey;
  const bool wasEmpty = m_paths.empty();
  if (back) {
    m_history.Undo(*this);
  } else {
    m_history.Redo(*this);
  }
  // A step that moved the edited cell, or emptied or filled the keyframe,
  // changed more than the curves it noted.
  m_edit.SetCurvesKnown(notes && othersRevision == m_othersRevision && editKey == m_editKey &&
                        wasEmpty == m_paths.empty());
}

void CNimloStudioDoc::OnUpdateEditUndo(CCmdUI* ui) { ui->Enable(CanUndo()); }
void CNimloStudioDoc::OnUpdateEditRedo(CCmdUI* ui) { ui->Enable(CanRedo()); }

void CNimloStudioDoc::OnEditSelectAll() { CSelectionEdits::SelectAll(*this); }
void CNimloStudioDoc::OnEditFlipHorizontal() { CSelectionEdits::FlipTargets(*this, CSelectionEdits::Flip::Horizontal); }
void CNimloStudioDoc::OnEditFlipVertical() { CSelectionEdits::FlipTargets(*this, CSelectionEdits::Flip::Vertical); }

// Unlike the flips, this needs paths in the drawing but no selection.
void CNimloStudioDoc::OnUpdateEditSelectAll(CCmdUI* ui) { ui->Enable(CanEditDrawing() && !m_paths.empty()); }

void CNimloStudioDoc::OnUpdateEditFlip(CCmdUI* ui) {
  ui->Enable(CanEditDrawing() && !CSelectionEdits::Targets(*this).empty());
}

void CNimloStudioDoc::HistoryMoved() {
  // Undo and redo add no step, so the flag that AddStep would set is brought up to date here.
  SetModifiedFlag(m_history.IsModified());
  UpdateAllViews(nullptr, kHintAnimationChanged, ChangedCurvesHint());
}

void CNimloStudioDoc::ForgetHistory() {
  m_edit.Forget();
  m_history.Clear();
}

bool CNimloStudioDoc::OnNewDocument() {
  if (!CDocument::OnNewDocument()) return false;
  // The old steps name layers and cells of the old animation, so they go before the new one is
  // taken.
  ForgetHistory();
  m_tool = TOOL_SELECT;
  TakeAnimation(CAnimation::NewDocument(m_layerPrefix));
  return true;
}

void CNimloStudioDoc::NewDocumentFrom(CAnimation animation) {
  CDocument::OnNewDocument();
  ForgetHistory();
  m_tool = TOOL_SELECT;
  TakeAnimation(std::move(animation));
}

FileResult CNimloStudioDoc::OnOpenDocument(const std::string& pathName) {
  // Read into a local animation, so a file that fails to load leaves the open document and its
  // history as they were.
  CAnimation animation;
  const FileResult result = CAnimationFile::Load(pathName, animation);
  if (!result.Ok()) return result;
  ForgetHistory();
  m_tool = TOOL_SELECT;
  TakeAnimation(std::move(animation));
  SetPathName(DocumentPathName(pathName));
  SetModifiedFlag(false);
  return result;
}

FileResult CNimloStudioDoc::OnSaveDocument(const std::string& pathName) {
  // The edited drawing is lent to its keyframe for the write, not copied.
  CLayer::Drawing* slot = m_editKey ? m_animation.EditableDrawingAt(m_editCell.layer, *m_editKey) : nullptr;
  FileResult result;
  {
    // The inner block ends the loan before the result is looked at, so m_paths has its drawing
    // back after a failed save too.
    const LentDrawing lent(slot, m_paths);
    result = CAnimationFile::Save(pathName, m_animation);
  }
  // On failure the path name, the saved mark and the modified flag stay as they were.
  if (!result.Ok()) return result;
  SetPathName(DocumentPathName(pathName));
  m_history.MarkSaved();
  SetModifiedFlag(false);
  return result;
}

// Both -1 and the path count stand for no current path; the latter is what the pen uses.
bool CNimloStudioDoc::HasCurrentPath() const { return m_currentPath >= 0 && m_currentPath < PathCount(); }

void CNimloStudioDoc::UseTool(ToolMode tool) {
  StopPlayback();
  if (tool == TOOL_PEN) {
    // The pen's new current index is part of the prune's step, so that redo
    // leaves the pen ready to start a path as the command did.
    const CEditScope edit(*this);
    PruneCollapsedPaths();
    m_tool = TOOL_PEN;
    // Needed besides the prune, which leaves the index alone when there was nothing to remove.
    m_currentPath = PathCount();
  } else {
    PruneCollapsedPaths();
    m_tool = tool;
  }
  UpdateAllViews(nullptr, 0, nullptr);
}

void CNimloStudioDoc::OnToolSelect() { UseTool(TOOL_SELECT); }
void CNimloStudioDoc::OnToolDirectSelect() { UseTool(TOOL_DIRECT_SELECT); }
void CNimloStudioDoc::OnToolRangeSelect() { UseTool(TOOL_RANGE_SELECT); }
void CNimloStudioDoc::OnToolPen() { UseTool(TOOL_PEN); }
void CNimloStudioDoc::OnToolAddAnchor() { UseTool(TOOL_ADD_ANCHOR); }
void CNimloStudioDoc::OnToolDeleteAnchor() { UseTool(TOOL_DELETE_ANCHOR); }

void CNimloStudioDoc::PrepareToPlay() {
  // Removes unfinished paths before playback, through the same undoable edit as a change of tool.
  PruneCollapsedPaths();
  UpdateAllViews(nullptr, 0, nullptr);
}

void CNimloStudioDoc::ShowPlayedFrame(std::int32_t frame) {
  // SetEditCell would stop the very playback that shows this frame; the layer stays the edited
  // one.
  MoveEditCell(m_editCell.layer, frame);
  UpdateAllViews(nullptr, kHintAnimationChanged, nullptr);
}

void CNimloStudioDoc::ShowTool(CCmdUI* ui, ToolMode tool) const { ui->SetCheck(m_tool == tool ? 1 : 0); }

void CNimloStudioDoc::OnUpdateToolSelect(CCmdUI* ui) { ShowTool(ui, TOOL_SELECT); }
void CNimloStudioDoc::OnUpdateToolDirectSelect(CCmdUI* ui) { ShowTool(ui, TOOL_DIRECT_SELECT); }
void CNimloStudioDoc::OnUpdateToolRangeSelect(CCmdUI* ui) { ShowTool(ui, TOOL_RANGE_SELECT); }
void CNimloStudioDoc::OnUpdateToolPen(CCmdUI* ui) { ShowTool(ui, TOOL_PEN); }
void CNimloStudioDoc::OnUpdateToolAddAnchor(CCmdUI* ui) { ShowTool(ui, TOOL_ADD_ANCHOR); }
void CNimloStudioDoc::OnUpdateToolDeleteAnchor(CCmdUI* ui) { ShowTool(ui, TOOL_DELETE_ANCHOR); }

// One entry per pair of kToolModeCommands, each choosing and showing its own mode.
template <std::size_t... I>
constexpr auto CNimloStudioDoc::ToolCommandMap(std::index_sequence<I...> /*pairs*/) {
  using D = CNimloStudioDoc;
  // The mode is a template argument, so each entry gets its own pair of handlers with the plain
  // signature and no lookup at run time.
  return std::array{OnCommand<kToolModeCommands[I].command, &D::OnToolCommand<kToolModeCommands[I].mode>,
                              &D::OnUpdateToolCommand<kToolModeCommands[I].mode>>()...};
}

std::span<const CommandEntry> CNimloStudioDoc::GetCommandMap() const {
  using D = CNimloStudioDoc;
  // The arrays are static because the returned span points into them and has to outlive this call.
  static constexpr std::array tools = ToolCommandMap(std::make_index_sequence<kToolModeCommands.size()>());
  static constexpr std::array others{
      OnCommand<ID_CONTROL_PLAY, &D::OnControlPlay, &D::OnUpdateControlPlay>(),
      OnCommand<ID_CONTROL_STOP, &D::OnControlStop, &D::OnUpdateControlStop>(),
      OnCommand<ID_CONTROL_FIRST, &D::OnControlFirst, &D::OnUpdateControlFirst>(),
      OnCommand<ID_CONTROL_PREV_FRAME, &D::OnControlPrevFrame, &D::OnUpdateControlPrevFrame>(),
      OnCommand<ID_CONTROL_NEXT_FRAME, &D::OnControlNextFrame, &D::OnUpdateControlNextFrame>(),
      OnCommand<ID_CONTROL_LAST, &D::OnControlLast, &D::OnUpdateControlLast>(),
      OnCommand<ID_EDIT_UNDO, &D::OnEditUndo, &D::OnUpdateEditUndo>(),
      OnCommand<ID_EDIT_REDO, &D::OnEditRedo, &D::OnUpdateEditRedo>(),
      OnCommand<ID_EDIT_SELECT_ALL, &D::OnEditSelectAll, &D::OnUpdateEditSelectAll>(),
      OnCommand<ID_EDIT_FLIP_HORIZONTAL, &D::OnEditFlipHorizontal, &D::OnUpdateEditFlip>(),
      OnCommand<ID_EDIT_FLIP_VERTICAL, &D::OnEditFlipVertical, &D::OnUpdateEditFlip>(),
  };
  // Joined at compile time into one array, as a span needs its entries side by side.
  static constexpr std::array map = JoinedEntries(tools, others);
  return map;
}
