#pragma once

#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <vector>

#include "app/CommandTable.h"
#include "app/PaneFactory.h"
#include "app/PaneLayout.h"
#include "framework/CCmdTarget.h"

class CDocument;
class CFrameIndicator;
class CStaticSplitter;
class CSwatchPalette;
class QAction;
class QLabel;
class QMenu;
class QStyle;
class QToolBar;

// What the frame asks of the application: running and showing commands
// through the whole routing chain, whether it may close, and opening dropped
// files.
struct FrameCallbacks {
  std::function<void(CommandId)> execute;
  std::function<CCmdUI(CommandId)> update;
  std::function<bool()> canClose;
  std::function<void(const QStringList&)> openFiles;
};

// The main window: three nested splitters with seven panes (the timeline
// above the canvas and the information pane below it; the style, swatch,
// layer and document panes on the right), the menu bar, the main toolbar, the left tool bar and the status
// bar. Every menu item, key and button is a QAction per command id whose
// state comes from the routing.
class CMainFrame : public QMainWindow, public CCmdTarget {
  Q_OBJECT

 public:
  // The swatch pane shows and changes the palette, which must outlive the frame.
  CMainFrame(CDocument& document, FrameCallbacks callbacks, CSwatchPalette& swatches, QWidget* parent = nullptr);
  ~CMainFrame() override;

  // Title "<document title> - Nimlo Draw 0.1".
  void SetDocumentTitle(const QString& title, bool modified);
  // Replaces the recent-file entries of the File menu (at most four).
  void SetRecentFiles(const QStringList& menuTexts);

  // The active view: the pane last clicked or activated by F6.
  CView* GetActiveView() const { return m_activePane.view; }
  QWidget* ActivePane() const { return m_activePane.widget; }
  void SetActivePane(QWidget* pane);

  // Shows a message in the status bar until the next prompt or command
  // replaces it. A pointer leaving a button or a menu item clears the
  // item's prompt, never such a message.
  void ShowStatusMessage(const QString& message);

  // Refreshes every command's enabled and checked state and the property
  // panes now (the canvas's gestures update no other view).
  void UpdateCommandUI();

  // The resize rule, from a size notification of the given kind.
  void OnSize(pane_layout::SizeType type, int cx, int cy);

  void OnViewLeftToolBar();
  void OnUpdateViewLeftToolBar(CCmdUI* ui);
  void OnViewToolBar();
  void OnUpdateViewToolBar(CCmdUI* ui);
  void OnViewStatusBar();
  void OnUpdateViewStatusBar(CCmdUI* ui);
  void OnNextPane();
  void OnPrevPane();
  // The zoom commands belong to the canvas; when another pane is active the
  // frame passes them on to it, so the keys work wherever the focus is.
  void OnViewZoomIn() { ForwardToCanvas(ID_VIEW_ZOOM_IN); }
  void OnViewZoomOut() { ForwardToCanvas(ID_VIEW_ZOOM_OUT); }
  void OnViewZoom100() { ForwardToCanvas(ID_VIEW_ZOOM_100); }
  void OnViewZoomFit() { ForwardToCanvas(ID_VIEW_ZOOM_FIT); }
  void OnUpdateViewZoom(CCmdUI* ui);
  // The onion skin is the canvas's too, passed on in the same way.
  void OnViewOnionSkin() { ForwardToCanvas(ID_VIEW_ONION_SKIN); }
  void OnUpdateViewOnionSkin(CCmdUI* ui) { OnUpdateViewZoom(ui); }
  // The timeline's edits, likewise passed on to the timeline pane.
  template <CommandId Id>
  void OnTimeLineCommand() {
    ForwardToTimeLine(Id);
  }
  void OnUpdateTimeLineCommand(CCmdUI* ui);

  // Shows the timeline's right-click menu for its frame grid (frames true)
  // or its label column at a global position, without waiting for it.
  void ShowTimeLineMenu(bool frames, QPoint position);
  // The menu last shown by ShowTimeLineMenu, or nullptr.
  QMenu* TimeLineMenu() const { return m_timeLineMenu; }

  QAction* Action(CommandId id) const { return m_actions.value(id, nullptr); }
  QList<QAction*> RecentFileActions() const { return m_recentFileActions; }
  QAction* RecentFilePlaceholder() const { return m_recentFilePlaceholder; }
  QToolBar* MainToolBar() const { return m_wndToolBar; }
  QToolBar* LeftToolBar() const { return m_wndLeftToolBar; }
  QLabel* IdleLabel() const { return m_idleLabel; }
  QList<QLabel*> Indicators() const { return {m_capsIndicator, m_numIndicator, m_scrollIndicator}; }
  // The canvas scale, beside the lock-key indicators.
  QLabel* ZoomIndicator() const { return m_zoomIndicator; }
  // The frame shown, the frame count and the time, left of the scale.
  QLabel* FrameIndicator() const;
  CStaticSplitter* MainSplitter() const { return m_wndMainSplitter; }
  CStaticSplitter* CenterSplitter() const { return m_wndCenterSplitter; }
  CStaticSplitter* PropertySplitter() const { return m_wndPropertySplitter; }
  // The seven panes in creation order: timeline, canvas, lower property
  // pane, right property panes 1 to 4.
  const std::vector<ViewPane>& Panes() const { return m_panes; }

 protected:
  std::span<const CommandEntry> GetCommandMap() const override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void OnCreateClient(int width, int height, CDocument& document, CSwatchPalette& swatches);
  void OnCreate();
  void CreateActions();
  void CreateMenus();
  void CreateStatusBar();
  void UpdateIndicators();
  void ToggleBar(QWidget* bar);
  void AddPane(CStaticSplitter* splitter, ViewPane pane, int idealSize);
  void ActivateNeighbourPane(int step);
  void ForwardToCanvas(CommandId id);
  void ForwardToTimeLine(CommandId id);
  void RunCommand(CommandId id);
  const ViewPane* PaneOf(const QWidget* widget) const;
  // The window's size less the menu bar: the area the pane rules measure.
  QSize ClientSize() const;
  pane_layout::SizeType CurrentSizeType() const;

  FrameCallbacks m_callbacks;
  CStaticSplitter* m_wndMainSplitter = nullptr;
  CStaticSplitter* m_wndCenterSplitter = nullptr;
  CStaticSplitter* m_wndPropertySplitter = nullptr;
  QToolBar* m_wndToolBar = nullptr;
  QToolBar* m_wndLeftToolBar = nullptr;
  QLabel* m_idleLabel = nullptr;
  QLabel* m_capsIndicator = nullptr;
  QLabel* m_numIndicator = nullptr;
  QLabel* m_scrollIndicator = nullptr;
  QLabel* m_zoomIndicator = nullptr;
  CFrameIndicator* m_frameIndicator = nullptr;
  ViewPane m_canvasPane;
  ViewPane m_timeLinePane;
  QMenu* m_timeLineMenu = nullptr;
  QStyle* m_menuStyle = nullptr;
  QMenu* m_fileMenu = nullptr;
  QAction* m_recentFilePlaceholder = nullptr;
  QList<QAction*> m_recentFileActions;
  QHash<CommandId, QAction*> m_actions;
  std::vector<ViewPane> m_panes;
  ViewPane m_activePane;
  QTimer m_idleUpdate;
  // The message ShowStatusMessage put up last, while no prompt has replaced it.
  QString m_message;
  // The first restored-size notification keeps the creation sizes.
  bool m_bFirstRestoreSeen = false;
};
