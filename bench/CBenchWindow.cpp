/*
 * Sets two panes in a top-level widget, attaches both views to one document and drives them
 * through Qt's event loop. An event filter on the canvas viewport counts paint events, and Paint()
 * watches that count to learn whether a paint came. A file is first read into the document, then
 * both views are restarted on it; the constructor and Click() end by waiting for a paint.
 */
#include "CBenchWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "app/CDocumentFiles.h"
#include "app/PaneFactory.h"
#include "app/PaneLayout.h"
#include "canvas/CNimloStudioView.h"
#include "timeline/CTimeLineView.h"

namespace {

// A paint that has not come after this long never will.
constexpr int kPaintWaitMs = 10'000;

}  // namespace

CBenchWindow::CBenchWindow(QSize canvas) : m_canvasSize(canvas) {
  auto* layout = new QVBoxLayout(&m_top);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const ViewPane timeline = pane_factory::CreateTimeLinePane(&m_top);
  const ViewPane canvasPane = pane_factory::CreateCanvasPane(&m_top);
  m_timeline = dynamic_cast<CTimeLineView*>(timeline.view);
  m_canvas = dynamic_cast<CNimloStudioView*>(canvasPane.view);
  timeline.widget->setFixedHeight(pane_layout::kTimelineHeight);
  // The frame takes its width on both sides: with a frame of 1, a canvas 800 wide needs a widget
  // of 802 to leave the viewport the 800 that Ok() compares.
  const int frame = 2 * m_canvas->frameWidth();
  canvasPane.widget->setFixedSize(canvas.width() + frame, canvas.height() + frame);
  layout->addWidget(timeline.widget);
  layout->addWidget(canvasPane.widget);
  // Installed before show(), so the first paint is counted too.
  m_canvas->viewport()->installEventFilter(this);
  m_doc.AddView(m_timeline);
  m_doc.AddView(m_canvas);
  m_top.show();
  New();
  Paint();
}

CBenchWindow::~CBenchWindow() {
  // m_top is declared after m_doc and so destroyed before it, along with the panes; the document
  // has to let go of the views while they still exist.
  m_canvas->viewport()->removeEventFilter(this);
  m_doc.RemoveView(m_canvas);
  m_doc.RemoveView(m_timeline);
}

bool CBenchWindow::Ok() const { return m_canvas->viewport()->size() == m_canvasSize && m_top.isVisible(); }

void CBenchWindow::ShowOpened() {
  m_timeline->OnInitialUpdate();
  m_canvas->OnInitialUpdate();
}

void CBenchWindow::New() {
  m_doc.OnNewDocument();
  ShowOpened();
}

bool CBenchWindow::Open(const QString& path) {
  if (!Read(path)) return false;
  ShowOpened();
  return true;
}

bool CBenchWindow::Read(const QString& path) { return CDocumentFiles::Open(m_doc, path).ok; }

bool CBenchWindow::Paint() {
  // Only paints after this point count. With none pending or coming, the loop runs until
  // kPaintWaitMs is over and the result is false.
  const int before = m_canvasPaints;
  QElapsedTimer waited;
  waited.start();
  while (m_canvasPaints == before && waited.elapsed() < kPaintWaitMs) {
    QApplication::processEvents(QEventLoop::AllEvents);
  }
  return m_canvasPaints != before;
}

void CBenchWindow::Idle(std::chrono::nanoseconds duration) {
  // With no time left, the events already pending still get one pass.
  if (duration <= std::chrono::nanoseconds{0}) {
    QApplication::processEvents(QEventLoop::AllEvents);
    return;
  }
  QEventLoop loop;
  // The cast drops fractions: 16.7 ms waits 16, and 0.5 ms becomes a zero timer.
  QTimer::singleShot(std::chrono::duration_cast<std::chrono::milliseconds>(duration), &loop, &QEventLoop::quit);
  loop.exec();
}

void CBenchWindow::Click(QPoint at) {
  QWidget* viewport = m_canvas->viewport();
  const QPointF local(at);
  const QPointF global(viewport->mapToGlobal(at));
  // The second button argument is the state after the event: left held on the press, none on the
  // release.
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(viewport, &release);
  Paint();
}

bool CBenchWindow::eventFilter(QObject* watched, QEvent* event) {
  // Counting does not consume the event: the base class returns false, so the viewport still
  // paints.
  if (watched == m_canvas->viewport() && event->type() == QEvent::Paint) ++m_canvasPaints;
  return QObject::eventFilter(watched, event);
}
