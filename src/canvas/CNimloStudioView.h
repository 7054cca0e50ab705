#pragma once

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>

#include "canvas/picture/CCanvasPicture.h"
#include "canvas/picture/CFrameComposer.h"
#include "canvas/picture/CMaskPrefetcher.h"
#include "canvas/tools/CToolBox.h"
#include "canvas/navigation/CCanvasNavigator.h"
#include "canvas/navigation/CViewTransform.h"
#include "canvas/Marquee.h"
#include "canvas/RepaintArea.h"
#include "framework/CPoint.h"
#include "framework/CRect.h"
#include "framework/CView.h"
#include "model/CChangedCurves.h"

class CNimloStudioDoc;

// The canvas: turns left-button input into edits of the edited drawing
// according to the document's current tool (which also sees Shift and Alt
// as held with the mouse), and paints the frame shown (every layer's drawing
// there, the edited one with its current path's handles) through an
// off-screen image so that nothing flickers. The tools leave the drawing of
// a locked layer alone. Delete removes the selection; Esc ends the pen's
// path. Where the view looks is CCanvasNavigator's to say, and which drawings
// the frame shows CFrameComposer's; the widget passes input and paints on to
// them.
//
// The drawing is shown through a view transform (scale and place). Mouse
// positions are viewport pixels; every handler maps them into drawing units
// on arrival, so the tools only ever see the drawing's own coordinates, and
// painting maps back the same way: what is shown under the mouse is always
// what a click edits. A new document shows 100 % at the origin, where both
// maps are the identity.
//
// Moving about: the scroll bars span the drawing and the visible area; the
// wheel scrolls (Shift+wheel sideways, Ctrl+wheel zooms about the mouse); the
// middle button, or Space with the left button, drags the view; a left drag
// held outside the pane scrolls it along.
//
// The application creates the view with its parent pane, attaches it to the
// document with CDocument::AddView and then calls OnInitialUpdate.
class CNimloStudioView : public QAbstractScrollArea, public CView {
  Q_OBJECT

 public:
  static constexpr std::int32_t MARQUEE_NONE = marquee::kNone;

  explicit CNimloStudioView(QWidget* parent = nullptr);
  ~CNimloStudioView() override;

  // The drawing shown, or nullptr when none (or another kind of document) is attached.
  CNimloStudioDoc* GetDocument() const;

  void OnInitialUpdate() override;
  // Hint 0 clears the marquee; every update repaints: only where the curves
  // changed when the hint object says where (see CNimloStudioDoc's hints),
  // else the whole view.
  void OnUpdate(CView* sender, long hint, void* hintObject) override;

  // The left-button handlers; positions are viewport pixels, mapped into the
  // drawing through the view. The flags are the buttons held and change nothing.
  void OnLButtonDown(std::uint32_t flags, CPoint point);
  void OnMouseMove(std::uint32_t flags, CPoint point);
  void OnLButtonUp(std::uint32_t flags, CPoint point);

  // Renders the picture off-screen and copies it to the window in one step;
  // only the part inside `area` when that is not empty.
  void OnDraw(QPainter& windowPainter, const QRect& area = {});

  // The zoom commands. In and out step about the middle of the pane; 100 %
  // keeps the middle where it is; fitting shows the whole drawing.
  void OnViewZoomIn();
  void OnViewZoomOut();
  void OnViewZoom100();
  void OnViewZoomFit();
  void OnUpdateViewZoomIn(CCmdUI* ui);
  void OnUpdateViewZoomOut(CCmdUI* ui);
  // The onion skin: the edited layer's keyframes before and after the edited
  // one, shown in light colours under every curve. A setting of this view
  // only, off at first; the drawing, its file and exports know nothing of it.
  void OnViewOnionSkin();
  void OnUpdateViewOnionSkin(CCmdUI* ui);
  bool IsOnionSkinShown() const { return m_frames.IsOnionSkinShown(); }
  // How many keyframes each way and in what colours; the program keeps them
  // in its settings.
  void SetOnionSkinSettings(const OnionSkinSettings& settings);
  const OnionSkinSettings& GetOnionSkinSettings() const { return m_frames.GetOnionSkinSettings(); }
  // Styled curves smoothed; the program keeps the choice in its settings.
  void SetAntialias(bool smooth);
  bool IsAntialiased() const { return m_frames.IsAntialiased(); }

  // Zooms to the scale with the drawing point under `screen` kept there.
  void ZoomAbout(double scale, QPoint screen);
  const CViewTransform& View() const { return m_nav.View(); }
  // Moves the view by screen pixels, as scrolling does.
  void ScrollBy(int dx, int dy);
  // One autoscroll tick, as the timer gives it while a drag is held outside.
  void OnAutoScroll();
  bool IsAutoScrolling() const { return m_autoScroll.isActive(); }

  // The masks of the drawings the next frames show are made ahead, on this
  // many worker threads (CMaskPrefetcher::DefaultThreads() at first): while
  // playing those of the frames coming next, while stopped those near the
  // playhead and then the rest, as far as half the picture's mask cache
  // holds. With none, they are made only by PrefetchOneMask, for tests and
  // benchmarks. Not while the onion skin shows (its frames are not put
  // together from masks).
  void SetMaskPrefetchThreads(int threads);
  // Makes the first mask waiting on the calling thread and keeps it for the
  // picture; false when none was waiting.
  bool PrefetchOneMask();
  // The frame shown now is of black curves alone.
  bool ShowsPlainFrame() const;
  const CCanvasPicture& Picture() const { return m_picture; }

  // True from a left-button press on the canvas until the next release there.
  bool m_dragging = false;
  // The last paint was not of black curves alone: the areas worked out for
  // black curves do not hold for it, nor for the paint after it.
  bool m_styledShown = false;
  // In drawing units, like the paths.
  CRect m_marquee = marquee::Absent();

 signals:
  void ScaleChanged(double scale);
  // A press or key that would edit the drawing of a locked layer did nothing.
  void LockedLayerRefused();
  // The mouse moved over the canvas to this drawing point (what a click
  // there would edit), or left it.
  void PointerMoved(int x, int y);
  void PointerLeft();

 protected:
  int OnCreate();
  std::span<const CommandEntry> GetCommandMap() const override;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool viewportEvent(QEvent* event) override;

 private:
  void Invalidate();
  // After a tool's step of a gesture: asks for a paint of only what changed
  // since the picture last showed, or was asked to show, the drawing.
  void InvalidateStep();
  // After an edit that says where it changed the curves: the same, with
  // those curves' old and new reach.
  void InvalidateCurves(const CChangedCurves& curves);
  // The whole viewport without an area.
  void UpdateArea(const std::optional<QRect>& area);
  repaint_area::Overlay ShownNow() const;
  // After the scale or the place changed: bars, picture and the scale shown.
  void ViewChanged();
  // The bars follow the navigator's spans for what is shown now.
  void UpdateScrollBars();
  // The transform tool's box as it shows now, and where it showed before:
  // the pixels to repaint for it (the picked paths it holds included).
  QRect TransformBoxChange();
  QRect TransformBoxPixels() const;
  void PaintTransformBox(QPainter& painter);
  // An arrow key with the transform tool: moves the picked paths as one
  // step. Answers whether the key was taken.
  bool NudgeWithArrow(const QKeyEvent& event);
  // A gesture, press to release, is one edit of the document and so at most
  // one step of its history.
  void BeginGestureEdit(CNimloStudioDoc& doc);
  void EndGestureEdit();

  bool m_gestureEditOpen = false;
  // A new or opened drawing: 100 % at the origin, or fitted (never above
  // 100 %) when the drawing does not lie wholly in the pane there.
  void ShowFromOrigin();
  CToolContext ContextAt(CNimloStudioDoc& doc, CPoint screen);
  QPoint Middle() const;
  QSize RoomWithoutBars() const;
  bool StartPan(const QMouseEvent& event);
  void UpdateAutoScroll(QPoint mouse);
  void UpdateCursor();

  CToolBox m_tools;
  CCanvasNavigator m_nav;
  CFrameComposer m_frames;
  // Set while the bars are given their ranges, so the value changes that
  // causes are not taken for the user's scrolling.
  bool m_settingBars = false;
  bool m_spaceHeld = false;
  Qt::MouseButton m_panButton = Qt::NoButton;
  QPoint m_panFrom;
  QTimer m_autoScroll;
  // Where the left button was last pressed or dragged, for the drag to go on
  // when the view moves under a mouse that stands still.
  QPoint m_lastMouse;
  std::uint32_t m_lastFlags = 0;
  // The modifier keys of the latest mouse event.
  ToolKeys m_mouseKeys;
  // Where the transform tool's box was last asked to show.
  QRect m_boxPixels;
  // Reused from paint to paint while the viewport keeps its size.
  QImage m_frame;
  CCanvasPicture m_picture;
  // After a paint, the next masks to make are chosen once the GUI is idle.
  void PlanPrefetch();
  // Keeps the masks the prefetcher finished, and chooses the next.
  void AdoptPrefetched();
  std::unique_ptr<CMaskPrefetcher> m_prefetcher;
  QTimer m_planTimer;
  bool m_planDue = false;
  // What the picture shows, or has been asked to show, of the parts a
  // gesture changes.
  repaint_area::Overlay m_shown;
};
