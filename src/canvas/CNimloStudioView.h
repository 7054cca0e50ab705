#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QSize>

#include <cstdint>

#include "canvas/CCanvasPicture.h"
#include "canvas/CToolBox.h"
#include "canvas/Marquee.h"
#include "framework/CPoint.h"
#include "framework/CRect.h"
#include "framework/CView.h"

class CNimloStudioDoc;

// The canvas: turns left-button input into edits of the drawing according to
// the document's current tool, and paints the drawing through an off-screen
// image so that nothing flickers.
//
// Mouse positions are viewport pixels and the paths are stored in the same
// pixels; neither is ever shifted by the scroll position. The scroll extent is
// fixed at 100 x 100, so bars appear only while the pane is smaller than that,
// and moving them leaves the picture where it is: what is shown under the
// mouse is always what a click edits.
//
// The application creates the view with its parent pane, attaches it to the
// document with CDocument::AddView and then calls OnInitialUpdate.
class CNimloStudioView : public QAbstractScrollArea, public CView {
  Q_OBJECT

 public:
  static constexpr std::int32_t MARQUEE_NONE = marquee::kNone;
  static constexpr QSize kScrollExtent{100, 100};

  explicit CNimloStudioView(QWidget* parent = nullptr);
  ~CNimloStudioView() override;

  // The drawing shown, or nullptr when none (or another kind of document) is attached.
  CNimloStudioDoc* GetDocument() const;

  void OnInitialUpdate() override;
  // Hint 0 clears the marquee; every update repaints.
  void OnUpdate(CView* sender, long hint, void* hintObject) override;

  // The left-button handlers; positions are viewport pixels. The flags are
  // the buttons held and change nothing.
  void OnLButtonDown(std::uint32_t flags, CPoint point);
  void OnMouseMove(std::uint32_t flags, CPoint point);
  void OnLButtonUp(std::uint32_t flags, CPoint point);

  // Renders the picture off-screen and copies it to the window in one step.
  void OnDraw(QPainter& windowPainter);

  // True from a left-button press on the canvas until the next release there.
  bool m_dragging = false;
  CRect m_marquee = marquee::Absent();

 protected:
  int OnCreate();
  void SetScrollSizes(QSize total);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Invalidate();
  void UpdateScrollBars();
  // A gesture, press to release, is one edit of the document and so at most
  // one step of its history.
  void BeginGestureEdit(CNimloStudioDoc& doc);
  void EndGestureEdit();

  bool m_gestureEditOpen = false;

  CToolBox m_tools;
  QSize m_scrollExtent{0, 0};
  // Reused from paint to paint while the viewport keeps its size.
  QImage m_frame;
  CCanvasPicture m_picture;
};
