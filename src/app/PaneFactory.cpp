/*
 * Builds the two panes and hands them out as plain widget and view pointers, then ties callbacks
 * to them. The functions that take a pane cast its widget back to the concrete class, and the
 * watchers connect a signal with the receiver as context, so the connection ends when the receiver
 * is destroyed. A pane of another class, or one without a widget, is passed over silently.
 */
#include "app/PaneFactory.h"

#include "canvas/CNimloStudioView.h"
#include "timeline/CTimeLineView.h"

namespace pane_factory {

ViewPane CreateTimeLinePane(QWidget* parent) {
  // The first pane of its splitter, whose window id the control's builds on.
  auto* pane = new CTimeLineView(parent, CTimeLineView::kDefaultPaneId);
  return {pane, pane};
}

ViewPane CreateCanvasPane(QWidget* parent) {
  auto* pane = new CNimloStudioView(parent);
  // One object fills both fields; the two pointers differ only in the base class they are seen
  // through.
  return {pane, pane};
}

void WatchCanvasScale(const ViewPane& canvas, QObject* receiver, std::function<void(double)> shown) {
  auto* view = qobject_cast<CNimloStudioView*>(canvas.widget);
  if (view == nullptr) return;
  // This call must come before the connection, which moves `shown` away; the signal alone reports
  // nothing until the scale next changes.
  shown(view->View().Scale());
  QObject::connect(view, &CNimloStudioView::ScaleChanged, receiver, std::move(shown));
}

void WatchCanvasPointer(const ViewPane& canvas, QObject* receiver, std::function<void(std::optional<CPoint>)> moved) {
  auto* view = qobject_cast<CNimloStudioView*>(canvas.widget);
  if (view == nullptr) return;
  // Both lambdas capture a copy of `moved`, since each connection lives on after this function
  // returns.
  QObject::connect(view, &CNimloStudioView::PointerMoved, receiver, [moved](int x, int y) { moved(CPoint{x, y}); });
  QObject::connect(view, &CNimloStudioView::PointerLeft, receiver, [moved] { moved(std::nullopt); });
}

void WatchCanvasRefusals(const ViewPane& canvas, QObject* receiver, std::function<void()> refused) {
  auto* view = qobject_cast<CNimloStudioView*>(canvas.widget);
  if (view == nullptr) return;
  QObject::connect(view, &CNimloStudioView::LockedLayerRefused, receiver, std::move(refused));
}

void WatchTimeLineMenus(const ViewPane& timeline, QObject* receiver, std::function<void(bool, QPoint)> wanted) {
  auto* view = qobject_cast<CTimeLineView*>(timeline.widget);
  if (view == nullptr) return;
  QObject::connect(view, &CTimeLineView::ContextMenuWanted, receiver,
                   [wanted = std::move(wanted)](CTimeLineView::MenuArea area, QPoint position) {
                     wanted(area == CTimeLineView::MenuArea::Frames, position);
                   });
}

void SetLayerNameAsker(const ViewPane& timeline, std::function<std::optional<QString>(const QString&)> asker) {
  if (auto* view = qobject_cast<CTimeLineView*>(timeline.widget)) view->SetLayerNameAsker(std::move(asker));
}

}  // namespace pane_factory
