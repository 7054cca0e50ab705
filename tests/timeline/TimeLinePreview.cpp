// Shows the timeline pane as it starts, for looking at it by eye:
//   timeline_preview [width height]
#include <QApplication>

#include "timeline/CTimeLineView.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  CTimeLineView pane;
  const int width = argc > 2 ? QString(argv[1]).toInt() : 900;
  const int height = argc > 2 ? QString(argv[2]).toInt() : 200;
  pane.resize(width, height);
  pane.show();
  return app.exec();
}
