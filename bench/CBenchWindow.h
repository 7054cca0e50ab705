#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QWidget>

#include <chrono>

#include "model/CNimloStudioDoc.h"

class CNimloStudioView;
class CTimeLineView;

// A window as the program shows one, for the rows that time what the window
// does: the timeline pane above the canvas pane, both views of one
// document, in a shown top-level widget whose backing store they paint into
// from the event loop. The canvas keeps its mask workers, so playback makes
// masks ahead as in the program.
class CBenchWindow : public QObject {
 public:
  // The canvas's viewport gets `canvas` pixels; the timeline strip the
  // window's first height and the same width.
  explicit CBenchWindow(QSize canvas);
  ~CBenchWindow() override;
  CBenchWindow(const CBenchWindow&) = delete;
  CBenchWindow& operator=(const CBenchWindow&) = delete;

  // False when the window did not come up at the size asked.
  bool Ok() const;
  CNimloStudioDoc& Doc() { return m_doc; }
  CNimloStudioView& Canvas() { return *m_canvas; }
  CTimeLineView& TimeLine() { return *m_timeline; }

  // As File > New and File > Open do: the document is replaced, and every
  // view starts over with it (the canvas fits a drawing that does not lie
  // in the pane at 100 %). The paint follows from the event loop.
  void New();
  bool Open(const QString& path);
  // Open's two halves: the file read into the document, and the views
  // started over with it.
  bool Read(const QString& path);
  void ShowOpened();

  // Runs the event loop until the canvas has painted what is pending (with
  // everything else the window had to paint); false when it did not paint.
  bool Paint();
  // Runs the event loop for `duration`, as the window does between frames
  // of playback.
  void Idle(std::chrono::nanoseconds duration);
  // A click of the left button at a viewport position, through the view's
  // own mouse handlers and the event loop's paint.
  void Click(QPoint at);
  // Paint events the canvas's viewport has had.
  int CanvasPaints() const { return m_canvasPaints; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CNimloStudioDoc m_doc;
  QWidget m_top;
  CTimeLineView* m_timeline = nullptr;
  CNimloStudioView* m_canvas = nullptr;
  QSize m_canvasSize;
  int m_canvasPaints = 0;
};
