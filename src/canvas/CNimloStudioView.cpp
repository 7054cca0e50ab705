#include "canvas/CNimloStudioView.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

#include "canvas/navigation/CanvasNavigation.h"
#include "canvas/CanvasStyle.h"
#include "canvas/picture/DrawingBounds.h"
#include "model/CNimloStudioDoc.h"
#include "model/CSelectionEdits.h"

namespace {

// While playing, masks are made this many drawings ahead, about two seconds
// of the usual animation; further ahead they would push out those due sooner.
constexpr std::size_t kPrefetchDrawingsPlaying = 48;
// Masks asked of the prefetcher at once.
constexpr std::size_t kPrefetchMasksWaiting = 4;

CPoint ToPoint(const QMouseEvent& event) {
  const QPoint p = event.position().toPoint();
  return CPoint{p.x(), p.y()};
}

std::uint32_t FlagsOf(const QMouseEvent& event) { return static_cast<std::uint32_t>(event.buttons().toInt()); }

void Apply(QScrollBar& bar, const ScrollBarSetting& setting) {
  bar.setRange(setting.minimum, setting.maximum);
  bar.setPageStep(setting.pageStep);
  bar.setSingleStep(setting.singleStep);
  bar.setValue(setting.value);
}

// The first and last scaled pixel of a stretch of drawing units.
std::pair<std::int64_t, std::int64_t> ScaledSpan(double first, double last, double scale) {
  return {static_cast<std::int64_t>(std::floor(first * scale)), static_cast<std::int64_t>(std::ceil(last * scale))};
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
  if (doc != nullptr && !m_onionSkin && !m_dragging && !size.isEmpty()) {
    const CDrawingMaskCache& masks = m_picture.Masks();
    // The other half stays for the frames shown and those seen lately.
    const std::size_t room = masks.LimitBytes() / 2 / CDrawingMaskCache::BytesFor(size);
    const std::size_t most = doc->IsPlaying() ? std::min(room, kPrefetchDrawingsPlaying) : room;
    for (const std::vector<CBezierPath>* drawing : doc->DrawingsAhead(most)) {
      const CDrawingMaskCache::Key key = CDrawingMaskCache::KeyOf(*drawing, size, m_view);
      if (masks.Holds(key, *drawing)) continue;
      wanted.push_back({key, drawing});
      // A few at a time: the rest are chosen afresh as these come in.
      if (wanted.size() >= kPrefetchMasksWaiting) break;
    }
  }
  m_prefetcher->Want(wanted, size, m_view);
}

CNimloStudioDoc* CNimloStudioView::GetDocument() const { return dynamic_cast<CNimloStudioDoc*>(CView::GetDocument()); }

void CNimloStudioView::OnInitialUpdate() {
  // Nothing made for the document before is wanted.
  m_prefetcher->Stop();
  CView::OnInitialUpdate();
  ShowFromOrigin();
  m_settling = true;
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
  m_view.Reset();
  const std::optional<CRect> bounds = ShownBounds();
  const QSize size = RoomWithoutBars();
  if (bounds && !size.isEmpty()) {
    const CViewTransform::Area painted = drawing_bounds::Painted(*bounds);
    const bool inside = painted.left >= 0.0 && painted.top >= 0.0 && painted.right <= size.width() &&
                        painted.bottom <= size.height();
    if (!inside) m_view.Fit(painted, size.width(), size.height(), 1.0);
  }
  ViewChanged();
}

std::optional<CRect> CNimloStudioView::ShownBounds() {
  const CNimloStudioDoc* doc = GetDocument();
  if (doc == nullptr) return std::nullopt;
  if (doc->OthersRevision() != m_othersBoundsRevision) {
    m_othersBoundsRevision = doc->OthersRevision();
    m_othersBounds.reset();
    for (const std::vector<CBezierPath>* drawing : doc->OtherDrawingsShown()) {
      m_othersBounds = drawing_bounds::United(m_othersBounds, drawing_bounds::Of(*drawing));
    }
  }
  return drawing_bounds::United(m_othersBounds, drawing_bounds::Of(doc->m_paths));
}

void CNimloStudioView::Invalidate() {
  UpdateScrollBars();
  viewport()->update();
  m_shown = ShownNow();
}

repaint_area::Overlay CNimloStudioView::ShownNow() const {
  const CNimloStudioDoc* doc = GetDocument();
  if (doc == nullptr) return repaint_area::Capture({}, -1, m_marquee);
  return repaint_area::Capture(doc->m_paths, doc->m_currentPath, m_marquee);
}

void CNimloStudioView::InvalidateStep() {
  UpdateScrollBars();
  repaint_area::Overlay now = ShownNow();
  UpdateArea(repaint_area::Changed(m_shown, now, m_view, viewport()->size()));
  m_shown = std::move(now);
}

void CNimloStudioView::InvalidateCurves(const CChangedCurves& curves) {
  UpdateScrollBars();
  repaint_area::Overlay now = ShownNow();
  UpdateArea(repaint_area::ChangedWithCurves(m_shown, now, curves.Boxes(), m_view, viewport()->size()));
  m_shown = std::move(now);
}

void CNimloStudioView::UpdateArea(const std::optional<QRect>& area) {
  if (!area) {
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
  const bool rescaled = m_view.Scale() != m_shownScale;
  if (rescaled) {
    // Spans kept from before measure another scale; they start afresh.
    m_spanX = ScrollSpan{m_view.PlaceX(), m_view.PlaceX()};
    m_spanY = ScrollSpan{m_view.PlaceY(), m_view.PlaceY()};
  }
  Invalidate();
  if (rescaled) {
    m_shownScale = m_view.Scale();
    emit ScaleChanged(m_shownScale);
  }
}

void CNimloStudioView::UpdateScrollBars() {
  const QSize visible = viewport()->size();
  const std::optional<CRect> bounds = ShownBounds();
  ScrollSpan spanX = ScrollSpan::Covering(m_view.PlaceX(), m_view.PlaceX(), m_view.PlaceX(), visible.width());
  ScrollSpan spanY = ScrollSpan::Covering(m_view.PlaceY(), m_view.PlaceY(), m_view.PlaceY(), visible.height());
  if (bounds) {
    const CViewTransform::Area painted = drawing_bounds::Painted(*bounds);
    const auto [firstX, lastX] = ScaledSpan(painted.left, painted.right, m_view.Scale());
    const auto [firstY, lastY] = ScaledSpan(painted.top, painted.bottom, m_view.Scale());
    spanX = ScrollSpan::Covering(firstX, lastX, m_view.PlaceX(), visible.width());
    spanY = ScrollSpan::Covering(firstY, lastY, m_view.PlaceY(), visible.height());
  }
  // While anything is dragged, the bars only grow: a slider under the mouse
  // or a point being dragged past the edge must not see them shrink.
  const bool dragging = m_dragging || m_panButton != Qt::NoButton || horizontalScrollBar()->isSliderDown() ||
                        verticalScrollBar()->isSliderDown();
  if (dragging && m_spanX.minimum <= m_view.PlaceX() && m_view.PlaceX() <= m_spanX.maximum) {
    spanX = spanX.United(m_spanX);
  }
  if (dragging && m_spanY.minimum <= m_view.PlaceY() && m_view.PlaceY() <= m_spanY.maximum) {
    spanY = spanY.United(m_spanY);
  }
  m_spanX = spanX;
  m_spanY = spanY;
  m_barX = ScrollBarSetting::For(spanX, m_view.PlaceX(), visible.width(), canvas_navigation::kScrollLine);
  m_barY = ScrollBarSetting::For(spanY, m_view.PlaceY(), visible.height(), canvas_navigation::kScrollLine);
  m_settingBars = true;
  Apply(*horizontalScrollBar(), m_barX);
  Apply(*verticalScrollBar(), m_barY);
  m_settingBars = false;
}

CToolContext CNimloStudioView::ContextAt(CNimloStudioDoc& doc, CPoint screen) {
  const CViewTransform::Position exact =
      m_view.ToDrawing({static_cast<double>(screen.x), static_cast<double>(screen.y)});
  // The reach stays CBezierPath::kHitReach screen pixels at every scale.
  const HitProbe probe{exact.x, exact.y, m_view.ToDrawingLength(CBezierPath::kHitReach)};
  return CToolContext{doc, m_marquee, probe};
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
  if (tool != nullptr && tool->Press(ContextAt(*doc, point), m_view.DrawingPointAt(point))) InvalidateStep();
}

void CNimloStudioView::OnMouseMove(std::uint32_t flags, CPoint point) {
  if (!m_dragging) return;
  m_lastMouse = QPoint(point.x, point.y);
  m_lastFlags = flags;
  if (CNimloStudioDoc* doc = GetDocument()) {
    if (CCanvasTool* tool = m_tools.For(doc->m_tool)) {
      // The press may have made another path current; the tools drag only that one.
      doc->NoteChangingCurrentPath();
      tool->Drag(ContextAt(*doc, point), m_view.DrawingPointAt(point));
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
    const CNimloStudioDoc* doc = GetDocument();
    if (doc != nullptr) {
      const std::vector<const std::vector<CBezierPath>*> others = doc->OtherDrawingsShown();
      std::vector<TintedDrawing> onion;
      if (m_onionSkin) {
        // The previous keyframe over the next one where the two meet.
        const CNimloStudioDoc::Neighbours neighbours = doc->NeighbourDrawings();
        if (neighbours.next != nullptr) onion.push_back({neighbours.next, canvas_style::kOnionNext});
        if (neighbours.previous != nullptr) onion.push_back({neighbours.previous, canvas_style::kOnionPrevious});
      }
      // The document's revision covers what the layers show; switching the
      // onion skin changes the backdrop too, so it takes the lowest bit.
      const std::uint64_t revision = doc->OthersRevision() * 2 + (m_onionSkin ? 1 : 0);
      m_picture.Paint(painter, size, doc->m_paths, doc->m_currentPath, m_marquee, m_view,
                      CCanvasPicture::Backdrop{others, revision, onion}, part);
    } else {
      m_picture.Paint(painter, size, {}, -1, m_marquee, m_view, {}, part);
    }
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
  m_view.ZoomAbout(scale, {static_cast<double>(screen.x()), static_cast<double>(screen.y())});
  m_settling = false;
  ViewChanged();
}

void CNimloStudioView::ScrollBy(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  m_view.ScrollBy(dx, dy);
  m_settling = false;
  ViewChanged();
}

void CNimloStudioView::OnViewZoomIn() { ZoomAbout(CViewTransform::StepUp(m_view.Scale()), Middle()); }
void CNimloStudioView::OnViewZoomOut() { ZoomAbout(CViewTransform::StepDown(m_view.Scale()), Middle()); }
void CNimloStudioView::OnViewZoom100() { ZoomAbout(1.0, Middle()); }

void CNimloStudioView::OnViewZoomFit() {
  const std::optional<CRect> bounds = ShownBounds();
  if (!bounds) {
    // Nothing drawn: the view a new document starts with.
    m_view.Reset();
  } else {
    const QSize size = RoomWithoutBars();
    m_view.Fit(drawing_bounds::Painted(*bounds), size.width(), size.height());
  }
  m_settling = false;
  ViewChanged();
}

void CNimloStudioView::OnUpdateViewZoomIn(CCmdUI* ui) { ui->Enable(m_view.Scale() < CViewTransform::kMaxScale); }
void CNimloStudioView::OnUpdateViewZoomOut(CCmdUI* ui) { ui->Enable(m_view.Scale() > CViewTransform::kMinScale); }

void CNimloStudioView::OnViewOnionSkin() {
  m_onionSkin = !m_onionSkin;
  Invalidate();
}

void CNimloStudioView::OnUpdateViewOnionSkin(CCmdUI* ui) { ui->SetCheck(m_onionSkin ? 1 : 0); }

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
  const QSize size = viewport()->size();
  const canvas_navigation::Shift step =
      canvas_navigation::AutoScrollStep(CPoint{m_lastMouse.x(), m_lastMouse.y()}, size.width(), size.height());
  if (!m_dragging || step == canvas_navigation::Shift{}) {
    m_autoScroll.stop();
    return;
  }
  m_view.ScrollBy(step.dx, step.dy);
  m_settling = false;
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

namespace {

// With NIMLO_PAINT_LOG naming a file, each paint appends a line to it, the
// wall-clock microseconds when it ended and the area (x y width height), so
// that a benchmark driving the window can tell when and how often it
// painted. Unset, a paint pays one look at the environment.
void LogPaint(const QRect& area) {
  if (qEnvironmentVariableIsEmpty("NIMLO_PAINT_LOG")) return;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> log(std::fopen(qgetenv("NIMLO_PAINT_LOG").constData(), "a"),
                                                            &std::fclose);
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  if (log) {
    std::fprintf(log.get(), "%lld %d %d %d %d\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()), area.x(),
                 area.y(), area.width(), area.height());
  }
}

}  // namespace

void CNimloStudioView::paintEvent(QPaintEvent* event) {
  m_settling = false;
  QPainter painter(viewport());
  OnDraw(painter, event->rect());
  LogPaint(event->rect());
}

void CNimloStudioView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // An opened drawing is shown as the pane it will be seen in allows.
  if (m_settling) {
    ShowFromOrigin();
  } else {
    UpdateScrollBars();
  }
}

// The bars' values are the view's place: the user's scrolling moves the view.
void CNimloStudioView::scrollContentsBy(int, int) {
  if (m_settingBars) return;
  std::int64_t x = m_view.PlaceX();
  std::int64_t y = m_view.PlaceY();
  if (horizontalScrollBar()->value() != m_barX.value) x = m_barX.PlaceOf(horizontalScrollBar()->value());
  if (verticalScrollBar()->value() != m_barY.value) y = m_barY.PlaceOf(verticalScrollBar()->value());
  m_view.SetPlace(x, y);
  m_settling = false;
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
  OnLButtonDown(FlagsOf(*event), ToPoint(*event));
  event->accept();
}

void CNimloStudioView::mouseMoveEvent(QMouseEvent* event) {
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
  OnMouseMove(FlagsOf(*event), ToPoint(*event));
  event->accept();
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
    const int steps = canvas_navigation::WheelZoomSteps(m_pendingWheelZoom, angle.y() != 0 ? angle.y() : angle.x());
    double scale = m_view.Scale();
    for (int i = 0; i < steps; ++i) scale = CViewTransform::StepUp(scale);
    for (int i = 0; i > steps; --i) scale = CViewTransform::StepDown(scale);
    if (steps != 0) ZoomAbout(scale, event->position().toPoint());
    event->accept();
    return;
  }
  const bool sideways = event->modifiers().testFlag(Qt::ShiftModifier);
  const canvas_navigation::Shift shift =
      canvas_navigation::WheelScroll(angle.x(), angle.y(), sideways, QApplication::wheelScrollLines());
  // The wheel scrolls within what the bars offer, as dragging them would.
  const std::int64_t x = std::clamp(m_view.PlaceX() + shift.dx, m_spanX.minimum, m_spanX.maximum);
  const std::int64_t y = std::clamp(m_view.PlaceY() + shift.dy, m_spanY.minimum, m_spanY.maximum);
  ScrollBy(static_cast<int>(x - m_view.PlaceX()), static_cast<int>(y - m_view.PlaceY()));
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
  // Delete and Backspace remove the selection; with a modifier they are
  // another key (Alt+Backspace undoes, Shift+Delete cuts).
  const bool deleteKey = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
  CNimloStudioDoc* doc = GetDocument();
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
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
