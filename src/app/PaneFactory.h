#pragma once

class CView;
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

}  // namespace pane_factory
