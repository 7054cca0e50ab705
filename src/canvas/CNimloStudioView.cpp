#include "canvas/CNimloStudioView.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QWheelEvent>

#include <array>
#include <optional>

#include "canvas/PaintLog.h"
#include "canvas/tools/TransformBox.h"
#include "canvas/navigation/CanvasNavigation.h"
#include "canvas/picture/StageOverlay.h"
#include "model/CNimloStudioDoc.h"
#include "model/CSelectionEdits.h"

namespace {

CPoint ToPoint(const QMouseEvent& event) {
  const QPoint p = event.position().toPoint();
  return CPoint{p.x(), p.y()};
}

std::uint32_t FlagsOf(const QMouseEvent& event) { return static_cast<std::uint32_t>(event.buttons().toInt()); }

ToolKeys KeysOf(const QInputEvent& event) {
  return ToolKeys{event.modifiers().testFlag(Qt::ShiftModifier), event.modifiers().testFlag(Qt::AltModifier)};
}

// An arrow key's nudge in drawing units, or none for another key.
std::optional<CPoint> ArrowNudge(const QKeyEvent& event) {
  constexpr std::int32_t kStep = 1;
  constexpr std::int32_t kShiftStep = 10;
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  if (modifiers != Qt::NoModifier && modifiers != Qt::ShiftModifier) return std::nullopt;
  const std::int32_t step = modifiers == Qt::ShiftModifier ? kShiftStep : kStep;
  switch (event.key()) {
    case Qt::Key_Left:
      return CPoint{-step, 0};
    case Qt::Key_Right:
      return CPoint{step, 0};
    case Qt::Key_Up:
      return CPoint{0, -step};
    case Qt::Key_Down:
      return CPoint{0, step};
    default:
      return std::nullopt;
  }
}

void Apply(QScrollBar& bar, const ScrollBarSetting& setting) {
  bar.setRange(setting.minimum, setting.maximum);
  bar.setPageStep(setting.pageStep);
  bar.setSingleStep(setting.singleStep);
  bar.setValue(setting.value);
}

}  // namespace

CNimloStudioView::CNimloStudioView(QWidget* parent) : QAbstractScrollArea(parent) { OnCreate(); }

CNimloStudioView::~CNimloStudioView() {
  // The workers end before the view they report to.
  m_prefetcher.reset();
  EndGestureEdit();
}

int CNimloStudioView::OnCreate() {
  QWidget* canvas = viewport();
  // The finished image covers the whole viewport, so the background is never
  // erased first: the copy of the image is the only thing that reaches the screen.
  canvas->setAttribute(Qt::WA_OpaquePaintEvent);
  canvas->setAttribute(Qt::WA_NoSystemBackground);
  canvas->setAutoFillBackground(false);
  // Moves arrive without a button too; OnMouseMove ignores them.
  canvas->setMouseTracking(true);
  m_autoScroll.setInterval(canvas_navigation::kAutoScrollInterval);
  connect(&m_autoScroll, &QTimer::timeout, this, &CNimloStudioView::OnAutoScroll);
  m_planTimer.setSingleShot(true);
  m_planTimer.setInterval(0);
  connect(&m_planTimer, &QTimer::timeout, this, &CNimloStudioView::PlanPrefetch);
  SetMaskPrefetchThreads(CMaskPrefetcher::DefaultThreads());
  UpdateScrollBars();
  return 0;
}

void CNimloStudioView::SetMaskPrefetchThreads(int threads) {
  m_prefetcher.reset();
  m_prefetcher = std::make_unique<CMaskPrefetcher>(threads, [this] {
    // On a worker's thread: the masks are kept on the view's.
    QMetaObject::invokeMethod(this, &CNimloStudioView::AdoptPrefetched, Qt::QueuedConnection);
  });
  m_planDue = true;
}

bool CNimloStudioView::PrefetchOneMask() {
  if (m_planDue) PlanPrefetch();
  if (!m_prefetcher->RunOne()) return false;
  AdoptPrefetched();
  return true;
}

void CNimloStudioView::AdoptPrefetched() {
  std::vector<CMaskPrefetcher::Made> made = m_prefetcher->TakeFinished();
  if (made.empty()) return;
  for (CMaskPrefetcher::Made& mask : made) m_picture.Masks().Adopt(mask.drawing, mask.view, std::move(mask.mask));
  PlanPrefetch();
}

void CNimloStudioView::PlanPrefetch() {
  m_planDue = false;
  m_planTimer.stop();
  const QSize size = viewport()->size();
  const CNimloStudioDoc* doc = GetDocument();
  std::vector<CMaskPrefetcher::Wanted> wanted;
  if (doc != nullptr && !m_dragging) wanted = m_frames.MasksAhead(*doc, m_picture.Masks(), size, m_nav.View());
  m_prefetcher->Want(wanted, size, m_nav.View());
}

CNimloStudioDoc* CNimloStudioView::GetDocument() const { return dynamic_cast<CNimloStudioDoc*>(CView::GetDocument()); }

void CNimloStudioView::OnInitialUpdate() {
  // Nothing made for the document before is wanted.
  m_prefetcher->Stop();
  CView::OnInitialUpdate();
  ShowFromOrigin();
  m_nav.StartSettling();
}

void CNimloStudioView::OnUpdate(CView*, long hint, void* hintObject) {
  if (hint == 0) m_marquee = marquee::Absent();
  const bool curvesTold = hintObject != nullptr && (hint == CNimloStudioDoc::kHintDrawingChanged ||
                                                    hint == CNimloStudioDoc::kHintAnimationChanged);
  if (curvesTold) {
    InvalidateCurves(*static_cast<const CChangedCurves*>(hintObject));
  } else {
    Invalidate();
  }
}

void CNimloStudioView::ShowFromOrigin() {
  m_nav.ShowFromOrigin(m_frames.ShownBounds(GetDocument()), RoomWithoutBars());
  ViewChanged();
}

void CNimloStudioView::Invalidate() {
  UpdateScrollBars();
  viewport()->update();
  m_shown = ShownNow();
  m_boxPixels = TransformBoxPixels();
}

repaint_area::Overlay CNimloStudioView::ShownNow() const {
  const CNimloStudioDoc* doc = GetDocument();
  if (doc == nullptr) return repaint_area::Capture({}, -1, m_marquee);
  return repaint_area::Capture(doc->m_paths, doc->m_currentPath, m_marquee);
}

void CNimloStudioView::InvalidateStep() {
  UpdateScrollBars();
  repaint_area::Overlay now = ShownNow();
  std::optional<QRect> area = repaint_area::Changed(m_shown, now, m_nav.View(), viewport()->size());
  const QRect box = TransformBoxChange();
  if (area) *area |= box;
  UpdateArea(area);
  m_shown = std::move(now);
}

void CNimloStudioView::InvalidateCurves(const CChangedCurves& curves) {
  UpdateScrollBars();
  repaint_area::Overlay now = ShownNow();
  UpdateArea(repaint_area::ChangedWithCurves(m_shown, now, curves.Boxes(), m_nav.View(), viewport()->size()) |
             TransformBoxChange());
  m_shown = std::move(now);
}

void CNimloStudioView::UpdateArea(const std::optional<QRect>& area) {
  // A fill or a wide stroke changes pixels beyond the reach of the black
  // pen around what moved, and a style can change with no point moving: a
  // styled frame, or the first black one after it, is repainted whole.
  if (!area || m_styledShown || !ShowsPlainFrame()) {
    viewport()->update();
  } else if (!area->isEmpty()) {
    viewport()->update(*area);
  } else {
    // Every step still leads to a paint, as it always has; with nothing
    // changed, a paint of one pixel does.
    viewport()->update(QRect(0, 0, 1, 1));
  }
}

void CNimloStudioView::ViewChanged() {
  // The mouse stays put while the drawing moves under it: a drag goes on to
  // the drawing point now under the mouse.
  if (m_dragging) OnMouseMove(m_lastFlags, CPoint{m_lastMouse.x(), m_lastMouse.y()});
  const bool rescaled = m_nav.TakeRescale();
  Invalidate();
  if (rescaled) emit ScaleChanged(m_nav.View().Scale());
}

void CNimloStudioView::UpdateScrollBars() {
  const bool dragging = m_dragging || m_panButton != Qt::NoButton || horizontalScrollBar()->isSliderDown() ||
                        verticalScrollBar()->isSliderDown();
  m_nav.UpdateSpans(m_frames.ShownBounds(GetDocument()), viewport()->size(), dragging);
  m_settingBars = true;
  Apply(*horizontalScrollBar(), m_nav.BarX());
  Apply(*verticalScrollBar(), m_nav.BarY());
  m_settingBars = false;
}

CToolContext CNimloStudioView::ContextAt(CNimloStudioDoc& doc, CPoint screen) {
  const CViewTransform& view = m_nav.View();
  const CViewTransform::Position exact = view.ToDrawing({static_cast<double>(screen.x), static_cast<double>(screen.y)});
  // The reach stays CBezierPath::kHitReach screen pixels at every scale.
  const HitProbe probe{exact.x, exact.y, view.ToDrawingLength(CBezierPath::kHitReach)};
  CToolContext context{doc, m_marquee, probe, m_mouseKeys, view.ToDrawingLength(1.0)};
  context.dragStart = view.ToDrawingLength(QGuiApplication::styleHints()->mouseDoubleClickDistance());
  return context;
}

void CNimloStudioView::OnLButtonDown(std::uint32_t flags, CPoint point) {
  // While the button is held, Qt sends every move and the release to the
  // viewport that took the press, which is the capture this state stands for.
  m_dragging = true;
  m_lastMouse = QPoint(point.x, point.y);
  m_lastFlags = flags;
  CNimloStudioDoc* doc = GetDocument();
  if (doc == nullptr) return;
  // Any press of a tool stops playback, even one the lock then refuses.
  doc->StopPlayback();
  if (!doc->CanEditDrawing()) {
    // No gesture starts: the moves and the release that follow find none.
    m_dragging = false;
    emit LockedLayerRefused();
    return;
  }
  BeginGestureEdit(*doc);
  CCanvasTool* tool = m_tools.For(doc->m_tool);
  if (tool != nullptr && tool->Press(ContextAt(*doc, point), m_nav.View().DrawingPointAt(point))) InvalidateStep();
}

void CNimloStudioView::OnMouseMove(std::uint32_t flags, CPoint point) {
  if (!m_dragging) return;
  m_lastMouse = QPoint(point.x, point.y);
  m_lastFlags = flags;
  if (CNimloStudioDoc* doc = GetDocument()) {
    if (CCanvasTool* tool = m_tools.For(doc->m_tool)) {
      // The press may have made another path current; the tools drag only that one.
      doc->NoteChangingCurrentPath();
      tool->Drag(ContextAt(*doc, point), m_nav.View().DrawingPointAt(point));
    }
  }
  InvalidateStep();
}

void CNimloStudioView::OnLButtonUp(std::uint32_t, CPoint point) {
  m_dragging = false;
  m_autoScroll.stop();
  CNimloStudioDoc* doc = GetDocument();
  if (doc != nullptr && m_gestureEditOpen) {
    CCanvasTool* tool = m_tools.For(doc->m_tool);
    if (tool != nullptr && tool->Release(ContextAt(*doc, point))) {
      InvalidateStep();
    } else {
      // The drag is over, so the bars may shrink back to the drawing.
      UpdateScrollBars();
    }
  }
  EndGestureEdit();
}

bool CNimloStudioView::NudgeWithArrow(const QKeyEvent& event) {
  const std::optional<CPoint> by = ArrowNudge(event);
  CNimloStudioDoc* doc = GetDocument();
  if (!by || doc == nullptr || m_dragging) return false;
  CCanvasTool* tool = m_tools.For(doc->m_tool);
  if (tool == nullptr || !tool->Nudges(*doc)) return false;
  doc->StopPlayback();
  if (!doc->CanEditDrawing()) {
    emit LockedLayerRefused();
    return true;
  }
  // Each press of an arrow is a step of its own, as a drag is.
  BeginGestureEdit(*doc);
  tool->Nudge(CToolContext{*doc, m_marquee, std::nullopt, ToolKeys{}, m_nav.View().ToDrawingLength(1.0)}, *by);
  EndGestureEdit();
  InvalidateStep();
  return true;
}

QRect CNimloStudioView::TransformBoxPixels() const {
  const CNimloStudioDoc* doc = GetDocument();
  if (doc == nullptr || doc->m_tool != TOOL_TRANSFORM) return {};
  const std::optional<QRectF> box = transform_box::PickedBounds(doc->m_paths);
  if (!box) return {};
  // The box holds the picked curves; their strokes reach beyond it by half their width.
  double halfWidth = 0.0;
  for (const CBezierPath& path : doc->m_paths) {
    if (path.HasSelectedAnchor()) halfWidth = std::max(halfWidth, path.m_style.Width() / 2);
  }
  const CViewTransform& view = m_nav.View();
  const double reach = halfWidth + view.ToDrawingLength(repaint_area::CurveReachPixels(view));
  return transform_box::PaintedPixels(box->adjusted(-reach, -reach, reach, reach), view, viewport()->size());
}

QRect CNimloStudioView::TransformBoxChange() {
  const QRect now = TransformBoxPixels();
  const QRect change = now | m_boxPixels;
  m_boxPixels = now;
  return change;
}

void CNimloStudioView::PaintTransformBox(QPainter& painter) {
  const CNimloStudioDoc* doc = GetDocument();
  if (doc == nullptr || doc->m_tool != TOOL_TRANSFORM) return;
  if (const std::optional<QRectF> box = transform_box::PickedBounds(doc->m_paths)) {
    transform_box::Paint(painter, *box, m_nav.View());
  }
}

void CNimloStudioView::BeginGestureEdit(CNimloStudioDoc& doc) {
  // A press whose release never came here ends that gesture's step first.
  EndGestureEdit();
  doc.BeginEdit();
  m_gestureEditOpen = true;
  // A press edits at most the current path, besides appending and pruning,
  // which the document records by itself.
  doc.NoteChangingCurrentPath();
}

void CNimloStudioView::EndGestureEdit() {
  if (!m_gestureEditOpen) return;
  m_gestureEditOpen = false;
  if (CNimloStudioDoc* doc = GetDocument()) doc->EndEdit();
}

void CNimloStudioView::OnDraw(QPainter& windowPainter, const QRect& area) {
  const QSize size = viewport()->size();
  if (size.isEmpty()) return;
  QRect part = area & QRect(QPoint(0, 0), size);
  if (area.isEmpty() || m_frame.size() != size) {
    // A new frame holds nothing yet, so it is painted whole.
    if (m_frame.size() != size) m_frame = QImage(size, QImage::Format_ARGB32_Premultiplied);
    part = QRect(QPoint(0, 0), size);
  }
  if (part.isEmpty()) return;
  if (part.size() == size) m_shown = ShownNow();
  {
    QPainter painter(&m_frame);
    // Without a document the canvas still shows its white background rather
    // than whatever the window held before.
    const CFrameComposer::Frame frame = m_frames.Compose(GetDocument());
    m_styledShown = !CCanvasPicture::IsPlainFrame(frame.edited, frame.Backdrop());
    m_picture.Paint(painter, size, frame.edited, frame.currentPath, m_marquee, m_nav.View(), frame.Backdrop(), part);
    painter.setClipRect(part);
    if (const CNimloStudioDoc* doc = GetDocument()) stage_overlay::Paint(painter, size, doc->GetStage(), m_nav.View());
    PaintTransformBox(painter);
  }
  windowPainter.drawImage(part.topLeft(), m_frame, part);
  if (part.size() == size) {
    m_planDue = true;
    m_planTimer.start();
  }
}

// A drawing that fits needs no scroll bars, so it is fitted into the room
// the viewport has once they are gone.
QSize CNimloStudioView::RoomWithoutBars() const { return maximumViewportSize(); }

QPoint CNimloStudioView::Middle() const { return QPoint(viewport()->width() / 2, viewport()->height() / 2); }

void CNimloStudioView::ZoomAbout(double scale, QPoint screen) {
  m_nav.ZoomAbout(scale, screen);
  ViewChanged();
}

void CNimloStudioView::ScrollBy(int dx, int dy) {
  if (m_nav.ScrollBy(dx, dy)) ViewChanged();
}

void CNimloStudioView::OnViewZoomIn() { ZoomAbout(CViewTransform::StepUp(View().Scale()), Middle()); }
void CNimloStudioView::OnViewZoomOut() { ZoomAbout(CViewTransform::StepDown(View().Scale()), Middle()); }
void CNimloStudioView::OnViewZoom100() { ZoomAbout(1.0, Middle()); }

void CNimloStudioView::OnViewZoomFit() {
  std::optional<CRect> bounds = m_frames.ShownBounds(GetDocument());
  // With nothing drawn, the stage is what there is to see.
  if (const CNimloStudioDoc* doc = GetDocument(); !bounds && doc != nullptr) {
    bounds = CRect{0, 0, doc->GetStage().width, doc->GetStage().height};
  }
  m_nav.Fit(bounds, RoomWithoutBars());
  ViewChanged();
}

void CNimloStudioView::OnUpdateViewZoomIn(CCmdUI* ui) { ui->Enable(m_nav.CanZoomIn()); }
void CNimloStudioView::OnUpdateViewZoomOut(CCmdUI* ui) { ui->Enable(m_nav.CanZoomOut()); }

void CNimloStudioView::OnViewOnionSkin() {
  m_frames.SetOnionSkin(!m_frames.IsOnionSkinShown());
  Invalidate();
}

void CNimloStudioView::OnUpdateViewOnionSkin(CCmdUI* ui) { ui->SetCheck(IsOnionSkinShown() ? 1 : 0); }

void CNimloStudioView::SetOnionSkinSettings(const OnionSkinSettings& settings) {
  if (settings.Normalized() == m_frames.GetOnionSkinSettings()) return;
  m_frames.SetOnionSkinSettings(settings);
  Invalidate();
}

void CNimloStudioView::SetAntialias(bool smooth) {
  if (smooth == m_frames.IsAntialiased()) return;
  m_frames.SetAntialias(smooth);
  Invalidate();
}

bool CNimloStudioView::ShowsPlainFrame() const {
  const CFrameComposer::Frame frame = m_frames.Compose(GetDocument());
  return CCanvasPicture::IsPlainFrame(frame.edited, frame.Backdrop());
}

std::span<const CommandEntry> CNimloStudioView::GetCommandMap() const {
  using V = CNimloStudioView;
  static constexpr std::array map{
      OnCommand<ID_VIEW_ZOOM_IN, &V::OnViewZoomIn, &V::OnUpdateViewZoomIn>(),
      OnCommand<ID_VIEW_ZOOM_OUT, &V::OnViewZoomOut, &V::OnUpdateViewZoomOut>(),
      OnCommand<ID_VIEW_ZOOM_100, &V::OnViewZoom100>(),
      OnCommand<ID_VIEW_ZOOM_FIT, &V::OnViewZoomFit>(),
      OnCommand<ID_VIEW_ONION_SKIN, &V::OnViewOnionSkin, &V::OnUpdateViewOnionSkin>(),
  };
  return map;
}

void CNimloStudioView::OnAutoScroll() {
  if (!m_dragging || !m_nav.AutoScroll(m_lastMouse, viewport()->size())) {
    m_autoScroll.stop();
    return;
  }
  ViewChanged();
}

void CNimloStudioView::UpdateAutoScroll(QPoint mouse) {
  const bool outside = !viewport()->rect().contains(mouse);
  if (m_dragging && outside) {
    if (!m_autoScroll.isActive()) m_autoScroll.start();
  } else {
    m_autoScroll.stop();
  }
}

void CNimloStudioView::UpdateCursor() {
  if (m_panButton != Qt::NoButton) {
    viewport()->setCursor(Qt::ClosedHandCursor);
  } else if (m_spaceHeld) {
    viewport()->setCursor(Qt::OpenHandCursor);
  } else {
    // The canvas sets no cursor of its own for any tool.
    viewport()->unsetCursor();
  }
}

bool CNimloStudioView::StartPan(const QMouseEvent& event) {
  const bool middle = event.button() == Qt::MiddleButton;
  const bool spaceLeft = event.button() == Qt::LeftButton && m_spaceHeld;
  if (m_dragging || m_panButton != Qt::NoButton || !(middle || spaceLeft)) return false;
  m_panButton = event.button();
  m_panFrom = event.position().toPoint();
  UpdateCursor();
  return true;
}

void CNimloStudioView::paintEvent(QPaintEvent* event) {
  m_nav.EndSettling();
  QPainter painter(viewport());
  OnDraw(painter, event->rect());
  paint_log::Append(event->rect());
}

void CNimloStudioView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // An opened drawing is shown as the pane it will be seen in allows.
  if (m_nav.IsSettling()) {
    ShowFromOrigin();
  } else {
    UpdateScrollBars();
  }
}

// The bars' values are the view's place: the user's scrolling moves the view.
void CNimloStudioView::scrollContentsBy(int, int) {
  if (m_settingBars) return;
  m_nav.FollowBars(horizontalScrollBar()->value(), verticalScrollBar()->value());
  ViewChanged();
}

void CNimloStudioView::mousePressEvent(QMouseEvent* event) {
  // While the view is being dragged no other button starts anything.
  if (m_panButton != Qt::NoButton || StartPan(*event)) {
    event->accept();
    return;
  }
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  m_mouseKeys = KeysOf(*event);
  OnLButtonDown(FlagsOf(*event), ToPoint(*event));
  event->accept();
}

void CNimloStudioView::mouseMoveEvent(QMouseEvent* event) {
  const CPoint drawing = m_nav.View().DrawingPointAt(ToPoint(*event));
  emit PointerMoved(drawing.x, drawing.y);
  if (m_panButton != Qt::NoButton) {
    const QPoint now = event->position().toPoint();
    const QPoint moved = now - m_panFrom;
    m_panFrom = now;
    // The drawing follows the mouse, so the view moves the other way.
    ScrollBy(-moved.x(), -moved.y());
    event->accept();
    return;
  }
  UpdateAutoScroll(event->position().toPoint());
  m_mouseKeys = KeysOf(*event);
  OnMouseMove(FlagsOf(*event), ToPoint(*event));
  event->accept();
}

bool CNimloStudioView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Leave) emit PointerLeft();
  return QAbstractScrollArea::viewportEvent(event);
}

void CNimloStudioView::mouseReleaseEvent(QMouseEvent* event) {
  if (m_panButton != Qt::NoButton && event->button() == m_panButton) {
    m_panButton = Qt::NoButton;
    UpdateCursor();
    UpdateScrollBars();
    event->accept();
    return;
  }
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  m_mouseKeys = KeysOf(*event);
  OnLButtonUp(FlagsOf(*event), ToPoint(*event));
  event->accept();
}

// The second press of a double click arrives here instead of as a press. The
// canvas makes no edit of it, so two quick pen clicks on one spot add one
// point, not two.
void CNimloStudioView::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void CNimloStudioView::wheelEvent(QWheelEvent* event) {
  const QPoint angle = event->angleDelta();
  if (event->modifiers().testFlag(Qt::ControlModifier)) {
    const std::optional<double> scale = m_nav.WheelZoom(angle.y() != 0 ? angle.y() : angle.x());
    if (scale) ZoomAbout(*scale, event->position().toPoint());
    event->accept();
    return;
  }
  const bool sideways = event->modifiers().testFlag(Qt::ShiftModifier);
  const canvas_navigation::Shift shift =
      m_nav.WheelScroll(angle.x(), angle.y(), sideways, QApplication::wheelScrollLines());
  ScrollBy(shift.dx, shift.dy);
  event->accept();
}

void CNimloStudioView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space) {
    if (!event->isAutoRepeat()) {
      m_spaceHeld = true;
      UpdateCursor();
    }
    event->accept();
    return;
  }
  CNimloStudioDoc* doc = GetDocument();
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (event->key() == Qt::Key_Escape && modifiers == Qt::NoModifier && doc != nullptr && doc->m_tool == TOOL_PEN) {
    // Esc ends the pen's path as choosing the pen again does; not halfway
    // through a gesture, whose release still belongs to the path.
    if (!m_dragging) doc->UseTool(TOOL_PEN);
    event->accept();
    return;
  }
  if (NudgeWithArrow(*event)) {
    event->accept();
    return;
  }
  // Delete and Backspace remove the selection; with a modifier they are
  // another key (Alt+Backspace undoes, Shift+Delete cuts).
  const bool deleteKey = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
  if (!deleteKey || modifiers != Qt::NoModifier || doc == nullptr) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  if (!doc->CanEditDrawing()) {
    emit LockedLayerRefused();
  } else {
    CSelectionEdits::DeleteSelection(*doc);
  }
  event->accept();
}

void CNimloStudioView::keyReleaseEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space) {
    if (!event->isAutoRepeat()) {
      m_spaceHeld = false;
      UpdateCursor();
    }
    event->accept();
    return;
  }
  QAbstractScrollArea::keyReleaseEvent(event);
}

void CNimloStudioView::focusOutEvent(QFocusEvent* event) {
  // A release of Space elsewhere would never arrive here.
  m_spaceHeld = false;
  UpdateCursor();
  QAbstractScrollArea::focusOutEvent(event);
}
