#pragma once

#include <QPoint>
#include <QString>
#include <functional>
#include <optional>

#include "framework/CPoint.h"

class CView;
class QObject;
class QWidget;

// A pane of the frame: the widget the splitter holds and the view it is.
struct ViewPane {
  QWidget* widget = nullptr;
  CView* view = nullptr;
};

// Creates the panes whose classes come from the canvas and the timeline: the
// one place that knows them, so the frame builds its splitters on views only.
namespace pane_factory {

ViewPane CreateTimeLinePane(QWidget* parent);
ViewPane CreateCanvasPane(QWidget* parent);
// Calls `shown` with the canvas pane's scale now and whenever it changes,
// for as long as `receiver` lives.
void WatchCanvasScale(const ViewPane& canvas, QObject* receiver, std::function<void(double)> shown);
// Calls `moved` with the drawing point under the mouse whenever it moves over
// the canvas, and with none when it leaves.
void WatchCanvasPointer(const ViewPane& canvas, QObject* receiver, std::function<void(std::optional<CPoint>)> moved);
// Calls `refused` whenever the canvas leaves a locked layer alone.
void WatchCanvasRefusals(const ViewPane& canvas, QObject* receiver, std::function<void()> refused);

// Calls `wanted` after a right click on the timeline pane's frame grid
// (frames true) or label column (frames false), with the global position.
void WatchTimeLineMenus(const ViewPane& timeline, QObject* receiver, std::function<void(bool, QPoint)> wanted);
// How the timeline pane asks for a layer's new name.
void SetLayerNameAsker(const ViewPane& timeline, std::function<std::optional<QString>(const QString&)> asker);

}  // namespace pane_factory
