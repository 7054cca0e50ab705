#include "canvas/CNimloStudioView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "canvas/ScrollRange.h"
#include "model/CNimloStudioDoc.h"
#include "model/CSelectionEdits.h"

namespace {

CPoint ToPoint(const QMouseEvent& event) {
  const QPoint p = event.position().toPoint();
  return CPoint{p.x(), p.y()};
}

std::uint32_t FlagsOf(const QMouseEvent& event) { return static_cast<std::uint32_t>(event.buttons().toInt()); }

void Apply(QScrollBar& bar, const ScrollRange& range) {
  bar.setRange(0, range.maximum);
  bar.setPageStep(range.pageStep);
  bar.setSingleStep(range.singleStep);
}

}  // namespace

CNimloStudioView::CNimloStudioView(QWidget* parent) : QAbstractScrollArea(parent) { OnCreate(); }

CNimloStudioView::~CNimloStudioView() { EndGestureEdit(); }

int CNimloStudioView::OnCreate() {
  QWidget* canvas = viewport();
  // The finished image covers the whole viewport, so the background is never
  // erased first: the copy of the image is the only thing that reaches the screen.
  canvas->setAttribute(Qt::WA_OpaquePaintEvent);
  canvas->setAttribute(Qt::WA_NoSystemBackground);
  canvas->setAutoFillBackground(false);
  // Moves arrive without a button too; OnMouseMove ignores them.
  canvas->setMouseTracking(true);
  return 0;
}

CNimloStudioDoc* CNimloStudioView::GetDocument() const { return dynamic_cast<CNimloStudioDoc*>(CView::GetDocument()); }

void CNimloStudioView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  SetScrollSizes(kScrollExtent);
}

void CNimloStudioView::OnUpdate(CView*, long hint, void*) {
  if (hint == 0) m_marquee = marquee::Absent();
  Invalidate();
}

void CNimloStudioView::SetScrollSizes(QSize total) {
  m_scrollExtent = total;
  UpdateScrollBars();
}

void CNimloStudioView::UpdateScrollBars() {
  const QSize visible = viewport()->size();
  Apply(*horizontalScrollBar(), ScrollRange::For(m_scrollExtent.width(), visible.width()));
  Apply(*verticalScrollBar(), ScrollRange::For(m_scrollExtent.height(), visible.height()));
}

void CNimloStudioView::Invalidate() { viewport()->update(); }

void CNimloStudioView::OnLButtonDown(std::uint32_t, CPoint point) {
  // While the button is held, Qt sends every move and the release to the
  // viewport that took the press, which is the capture this state stands for.
  m_dragging = true;
  CNimloStudioDoc* doc = GetDocument();
  if (doc == nullptr) return;
  BeginGestureEdit(*doc);
  CCanvasTool* tool = m_tools.For(doc->m_tool);
  if (tool != nullptr && tool->Press(CToolContext{*doc, m_marquee}, point)) Invalidate();
}

void CNimloStudioView::OnMouseMove(std::uint32_t, CPoint point) {
  if (!m_dragging) return;
  if (CNimloStudioDoc* doc = GetDocument()) {
    if (CCanvasTool* tool = m_tools.For(doc->m_tool)) {
      // The press may have made another path current; the tools drag only that one.
      doc->NoteChangingCurrentPath();
      tool->Drag(CToolContext{*doc, m_marquee}, point);
    }
  }
  Invalidate();
}

void CNimloStudioView::OnLButtonUp(std::uint32_t, CPoint) {
  m_dragging = false;
  CNimloStudioDoc* doc = GetDocument();
  if (doc != nullptr) {
    CCanvasTool* tool = m_tools.For(doc->m_tool);
    if (tool != nullptr && tool->Release(CToolContext{*doc, m_marquee})) Invalidate();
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

void CNimloStudioView::OnDraw(QPainter& windowPainter) {
  const QSize size = viewport()->size();
  if (size.isEmpty()) return;
  if (m_frame.size() != size) m_frame = QImage(size, QImage::Format_ARGB32_Premultiplied);
  {
    QPainter painter(&m_frame);
    // Without a document the canvas still shows its white background rather
    // than whatever the window held before.
    const CNimloStudioDoc* doc = GetDocument();
    if (doc != nullptr) {
      m_picture.Paint(painter, size, doc->m_paths, doc->m_currentPath, m_marquee);
    } else {
      m_picture.Paint(painter, size, {}, -1, m_marquee);
    }
  }
  windowPainter.drawImage(0, 0, m_frame);
}

void CNimloStudioView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  OnDraw(painter);
}

void CNimloStudioView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  UpdateScrollBars();
}

// The picture is drawn in viewport pixels whatever the scroll position, so
// that it stays lined up with the mouse; scrolling has nothing to move.
void CNimloStudioView::scrollContentsBy(int, int) {}

void CNimloStudioView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  OnLButtonDown(FlagsOf(*event), ToPoint(*event));
  event->accept();
}

void CNimloStudioView::mouseMoveEvent(QMouseEvent* event) {
  OnMouseMove(FlagsOf(*event), ToPoint(*event));
  event->accept();
}

void CNimloStudioView::mouseReleaseEvent(QMouseEvent* event) {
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

// Delete and Backspace remove the selection; with a modifier they are
// another key (Alt+Backspace undoes, Shift+Delete cuts).
void CNimloStudioView::keyPressEvent(QKeyEvent* event) {
  const bool deleteKey = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
  CNimloStudioDoc* doc = GetDocument();
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (!deleteKey || modifiers != Qt::NoModifier || doc == nullptr) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  CSelectionEdits::DeleteSelection(*doc);
  event->accept();
}
