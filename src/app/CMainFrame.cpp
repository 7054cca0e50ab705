/*
 * Builds the main window and keeps it in step with the program. The constructor makes actions,
 * menus, panes and bars in a fixed order, as later steps use what earlier ones made. Commands
 * chosen through the actions meet in RunCommand, which calls the execute callback and then
 * UpdateCommandUI, where the update callback supplies the state shown. Clicks, keys and wheel
 * turns start a zero-interval timer that ends in the same refresh. Size changes go through OnSize,
 * which hands new ideal sizes to the splitters. The pane list, filled once at creation, serves
 * focus tracking and refreshing.
 */
#include "app/CMainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <algorithm>
#include <array>

#include "app/CLockKeys.h"
#include "app/CLayerNameDialog.h"
#include "app/CMenuStyle.h"
#include "app/CDocumentPane.h"
#include "app/CInfoPane.h"
#include "app/CLayerPane.h"
#include "app/CPropertyView.h"
#include "app/CFrameIndicator.h"
#include "app/CStaticSplitter.h"
#include "app/CStringTable.h"
#include "app/CStylePane.h"
#include "app/CSwatchPane.h"
#include "app/CommandActions.h"
#include "app/CommandTable.h"
#include "app/ZoomText.h"
#include "framework/CDocument.h"
#include "framework/CView.h"

namespace {

constexpr QSize kDefaultFrameSize(1024, 768);
constexpr int kRightPaneCount = 4;
// What follows the document's name in the title while it has unsaved changes.
constexpr QStringView kModifiedMark = u" *";
// Rows whose ideal height the resize rule computes; the last row of each
// column takes what is left.
constexpr int kComputedRows = 3;
// Each size names one image resource, 48 giving nimlodraw-48.png, so a new entry needs its picture
// too.
constexpr std::array kIconSizes{256, 48, 32, 24, 16};
const QString kMainToolbarImages = QStringLiteral(":/toolbar/mainframe.png");
const QString kLeftToolbarImages = QStringLiteral(":/toolbar/lefttoolbar.png");

// Mouse moves are not counted, so that pointer motion alone does not set off a refresh of all
// commands and panes.
bool IsInputEvent(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The execute, update and openFiles callbacks must be set, as they are called unchecked; canClose
// may be empty. The update callback is already called by the UpdateCommandUI at the end of this
// constructor, so whatever stands behind it must be ready before the caller holds the frame.
CMainFrame::CMainFrame(CDocument& document, FrameCallbacks callbacks, CSwatchPalette& swatches, QWidget* parent)
    : QMainWindow(parent), m_callbacks(std::move(callbacks)) {
  QSize size = kDefaultFrameSize;
  // Width and height are limited separately: with 1366 by 720 pixels available, the window becomes
  // 1024 by 720.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) size = size.boundedTo(screen->availableSize());
  resize(size);
  QIcon icon;
  for (const int sizePixels : kIconSizes) icon.addFile(QStringLiteral(":/icons/nimlodraw-%1.png").arg(sizePixels));
  setWindowIcon(icon);
  // The bars stay where they are: no docking, no toolbar menu.
  setContextMenuPolicy(Qt::PreventContextMenu);
  // The menu comes with the window, before the panes, so that their creation
  // sizes are taken from the client area below it.
  CreateActions();
  CreateMenus();
  const QSize client = ClientSize();
  OnCreateClient(client.width(), client.height(), document, swatches);
  // Needs the panes made just before: the status bar and the typing keys are tied to the canvas
  // and timeline panes.
  OnCreate();
  // The indicator is made with the status bar, so it joins the document's views here, after the
  // panes.
  document.AddView(m_frameIndicator);
  setAcceptDrops(true);

  // A single shot of zero length fires once control is back in the event loop, after the input has
  // been handled. Starting it again while it is pending still gives one refresh.
  m_idleUpdate.setSingleShot(true);
  m_idleUpdate.setInterval(0);
  connect(&m_idleUpdate, &QTimer::timeout, this, &CMainFrame::UpdateCommandUI);
  qApp->installEventFilter(this);
  // When focus goes to nothing, or to a widget outside the panes, PaneOf finds no pane and the
  // active one stays.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (const ViewPane* pane = PaneOf(now)) SetActivePane(pane->widget);
  });
  // At the first update the first pane, the timeline, is the active view.
  SetActivePane(m_panes.front().widget);
  m_panes.front().widget->setFocus(Qt::OtherFocusReason);
  UpdateCommandUI();
}

CMainFrame::~CMainFrame() {
  // Hiding the panes while the window goes away moves the focus; this frame
  // must no longer hear of it.
  qApp->removeEventFilter(this);
  disconnect(qApp, nullptr, this, nullptr);
}

// The list records the panes proper. The two inner splitters are added to the main splitter
// directly, so they are not in it and cannot become the active pane.
void CMainFrame::AddPane(CStaticSplitter* splitter, ViewPane pane, int idealSize) {
  splitter->AddPane(pane.widget, idealSize);
  m_panes.push_back(pane);
}

void CMainFrame::OnCreateClient(int width, int height, CDocument& document, CSwatchPalette& swatches) {
  // These sizes hold for the creation; later ones come from OnSize.
  const pane_layout::Ideals ideals = pane_layout::CreationIdeals(width, height);
  m_wndMainSplitter = new CStaticSplitter(Qt::Horizontal, this);
  m_wndCenterSplitter = new CStaticSplitter(Qt::Vertical, m_wndMainSplitter);
  m_wndMainSplitter->AddPane(m_wndCenterSplitter, ideals.mainColumn0);
  m_timeLinePane = pane_factory::CreateTimeLinePane(m_wndCenterSplitter);
  AddPane(m_wndCenterSplitter, m_timeLinePane, ideals.centerRows[0]);
  pane_factory::WatchTimeLineMenus(m_timeLinePane, this,
                                   [this](bool frames, QPoint position) { ShowTimeLineMenu(frames, position); });
  pane_factory::SetLayerNameAsker(m_timeLinePane,
                                  [this](const QString& name) { return CLayerNameDialog::Ask(this, name); });
  m_canvasPane = pane_factory::CreateCanvasPane(m_wndCenterSplitter);
  AddPane(m_wndCenterSplitter, m_canvasPane, ideals.centerRows[1]);
  auto* info = new CInfoPane(m_wndCenterSplitter);
  // This pane is both widget and view, so one pointer fills both halves of the ViewPane.
  AddPane(m_wndCenterSplitter, {info, info}, ideals.centerRows[2]);
  pane_factory::WatchCanvasPointer(m_canvasPane, info,
                                   [info](std::optional<CPoint> point) { info->SetPointer(point); });

  m_wndPropertySplitter = new CStaticSplitter(Qt::Vertical, m_wndMainSplitter);
  m_wndMainSplitter->AddPane(m_wndPropertySplitter, pane_layout::kRightColumnWidth);
  // The order here sets the rows from top to bottom and the order in m_panes, and each row takes
  // the ideal height of the same index.
  const std::array<CPropertyView*, kRightPaneCount> right{
      new CStylePane(m_wndPropertySplitter), new CSwatchPane(swatches, m_wndPropertySplitter),
      new CLayerPane(m_wndPropertySplitter), new CDocumentPane(m_wndPropertySplitter)};
  for (std::size_t row = 0; row < right.size(); ++row) {
    AddPane(m_wndPropertySplitter, {right[row], right[row]}, ideals.propertyRows[row]);
  }
  setCentralWidget(m_wndMainSplitter);
  for (const ViewPane& pane : m_panes) document.AddView(pane.view);
}

void CMainFrame::OnCreate() {
  // The toolbars take the same QAction objects as the menus, so one change of state in
  // UpdateCommandUI shows in both.
  m_wndToolBar = command_actions::MakeToolBar(this, Qt::TopToolBarArea, command_table::MainToolbar(),
                                             kMainToolbarImages, IDS_MAIN_TOOLBAR_TITLE, m_actions);
  m_wndLeftToolBar = command_actions::MakeToolBar(this, Qt::LeftToolBarArea, command_table::LeftToolbar(),
                                                 kLeftToolbarImages, IDS_LEFT_TOOLBAR_TITLE, m_actions);
  CreateStatusBar();
  command_actions::SetCaptions(m_wndToolBar, command_table::MainToolbar(), m_actions);
  command_actions::SetCaptions(m_wndLeftToolBar, command_table::LeftToolbar(), m_actions);
  command_actions::ShowPaneKeysInTips(m_wndToolBar, command_table::MainToolbar(), m_actions);
  command_actions::ShowPaneKeysInTips(m_wndLeftToolBar, command_table::LeftToolbar(), m_actions);
  // Typing keys belong to a text field that has the focus, so they act only
  // in the two panes that take no text.
  for (QWidget* pane : {m_timeLinePane.widget, m_canvasPane.widget}) {
    command_actions::AddPaneKeys(pane, m_actions, [this] { UpdateCommandUI(); });
  }
}

void CMainFrame::CreateActions() {
  m_actions = command_actions::Make(this, [this](CommandId id) { RunCommand(id); });
  // The recent-file item of the menu stands greyed while the list is empty;
  // the entries themselves are made by SetRecentFiles.
  m_recentFilePlaceholder = m_actions.take(ID_FILE_MRU_FILE1);
  removeAction(m_recentFilePlaceholder);
  m_recentFilePlaceholder->setEnabled(false);
}

void CMainFrame::CreateMenus() {
  QMenuBar* bar = menuBar();
  // One style for all pop-ups, made after the bar so that it outlives them;
  // the bar itself keeps the application's style.
  auto* menuStyle = new CMenuStyle();
  // A widget does not take ownership of a style set on it, so the frame owns this one. The pointer
  // is kept for the timeline menus, which are made later.
  menuStyle->setParent(this);
  m_menuStyle = menuStyle;
  for (const PopupMenu& popup : command_table::MenuBar()) {
    QMenu* menu = bar->addMenu(CStringTable::Load(popup.title));
    menu->setStyle(menuStyle);
    for (const MenuItem& item : popup.items) {
      if (!item.submenu.empty()) {
        QMenu* submenu = menu->addMenu(CStringTable::Load(item.text));
        submenu->setStyle(menuStyle);
        // A submenu holds plain commands: separators and deeper levels are not looked for here, so
        // each id needs its action in m_actions.
        for (const MenuItem& subitem : item.submenu) submenu->addAction(m_actions.value(subitem.command));
        connect(submenu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
      } else if (item.command == ID_SEPARATOR) {
        menu->addSeparator();
      } else if (item.command == ID_FILE_MRU_FILE1) {
        // The placeholder also marks the place where SetRecentFiles inserts its entries, and this
        // menu is remembered as the one to change.
        menu->addAction(m_recentFilePlaceholder);
        m_fileMenu = menu;
      } else {
        menu->addAction(m_actions.value(item.command));
      }
    }
    // The states are brought up to date as the menu opens, so it does not show what held at the
    // last refresh.
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);
  }
}

void CMainFrame::CreateStatusBar() {
  m_idleLabel = new QLabel(CStringTable::Load(AFX_IDS_IDLEMESSAGE));
  // An ordinary status bar widget is hidden while a message shows and comes back when the message
  // is cleared, so the idle text need not be set again.
  statusBar()->addWidget(m_idleLabel, 1);
  m_frameIndicator = new CFrameIndicator;
  // Permanent widgets are not covered by messages. They stand in the order they are added: frame,
  // scale, then the three lock keys.
  statusBar()->addPermanentWidget(m_frameIndicator);
  m_zoomIndicator = new QLabel;
  m_zoomIndicator->setFrameShape(QFrame::Panel);
  m_zoomIndicator->setFrameShadow(QFrame::Sunken);
  m_zoomIndicator->setAlignment(Qt::AlignCenter);
  statusBar()->addPermanentWidget(m_zoomIndicator);
  pane_factory::WatchCanvasScale(m_canvasPane, m_zoomIndicator, [label = m_zoomIndicator](double scale) {
    label->setText(zoom_text::Percent(scale));
  });
  pane_factory::WatchCanvasRefusals(m_canvasPane, this,
                                    [this] { ShowStatusMessage(CStringTable::Load(IDS_LAYER_LOCKED)); });
  // The pairs hold the addresses of the member pointers, so that the loop can store each new label
  // in its member. The labels start hidden, until UpdateIndicators finds the lock on.
  const std::array<std::pair<QLabel**, CommandId>, 3> indicators{{
      {&m_capsIndicator, ID_INDICATOR_CAPS},
      {&m_numIndicator, ID_INDICATOR_NUM},
      {&m_scrollIndicator, ID_INDICATOR_SCRL},
  }};
  for (const auto& [label, id] : indicators) {
    *label = new QLabel(CStringTable::Load(id));
    (*label)->setFrameShape(QFrame::Panel);
    (*label)->setFrameShadow(QFrame::Sunken);
    (*label)->setAlignment(Qt::AlignCenter);
    (*label)->hide();
    statusBar()->addPermanentWidget(*label);
  }
}

void CMainFrame::SetDocumentTitle(const QString& title, bool modified) {
  // "[*]" is the window title's modified marker; doubled, it shows as itself.
  // The mark of unsaved changes is written out rather than left to the
  // marker, whose "[*]" would stand in every title the window reports.
  QString shown = title;
  // A changed document called "plan[*]" is set as "plan[*][*] *" before the program's name, and
  // the window shows "plan[*] *".
  shown.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  if (modified) shown += kModifiedMark;
  setWindowTitle(shown + QStringLiteral(" - ") + CStringTable::TemplateField(kTemplateWindowTitle));
}

QLabel* CMainFrame::FrameIndicator() const { return m_frameIndicator; }

// CreateMenus must have run, since the entries go into the menu it remembered.
void CMainFrame::SetRecentFiles(const QStringList& menuTexts) {
  for (QAction* action : m_recentFileActions) {
    m_fileMenu->removeAction(action);
    // Deletion waits for the event loop, so an entry whose triggered signal is still being
    // delivered outlives that signal.
    action->deleteLater();
  }
  m_recentFileActions.clear();
  // Texts beyond the limit are dropped from the end of the list.
  const int count = std::min(static_cast<int>(menuTexts.size()), command_table::kMaxRecentFiles);
  for (int i = 0; i < count; ++i) {
    auto* action = new QAction(menuTexts.at(i), this);
    // The ids run on from ID_FILE_MRU_FILE1, so the third text gets that id plus 2.
    // UpdateCommandUI derives the id from the position in the same way, so m_recentFileActions
    // must keep this order.
    const CommandId id = ID_FILE_MRU_FILE1 + static_cast<CommandId>(i);
    action->setStatusTip(CStringTable::Prompt(id));
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    // Inserting each entry before the placeholder keeps the entries in the order of the texts.
    m_fileMenu->insertAction(m_recentFilePlaceholder, action);
    m_recentFileActions.append(action);
  }
  m_recentFilePlaceholder->setVisible(count == 0);
  UpdateCommandUI();
}

void CMainFrame::ShowStatusMessage(const QString& message) {
  // The copy lets RunCommand and the status tip handling tell this message from a prompt, by
  // comparing it with the text the bar shows.
  m_message = message;
  statusBar()->showMessage(message);
}

// A message is about the command before: the next one takes it away.
void CMainFrame::RunCommand(CommandId id) {
  // The old message goes before the command runs, so one that the command itself shows is kept. If
  // a prompt has taken its place meanwhile, the prompt is left alone.
  if (!m_message.isEmpty() && statusBar()->currentMessage() == m_message) statusBar()->clearMessage();
  m_message.clear();
  m_callbacks.execute(id);
  UpdateCommandUI();
}

void CMainFrame::UpdateCommandUI() {
  for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
    const CCmdUI state = m_callbacks.update(it.key());
    it.value()->setEnabled(state.IsEnabled());
    // A checkable QAction flips its own mark when triggered; this sets the mark to what the
    // routing reports, also when the command changed nothing.
    if (it.value()->isCheckable()) it.value()->setChecked(state.IsChecked());
  }
  for (int i = 0; i < m_recentFileActions.size(); ++i) {
    m_recentFileActions.at(i)->setEnabled(m_callbacks.update(ID_FILE_MRU_FILE1 + static_cast<CommandId>(i)).IsEnabled());
  }
  UpdateIndicators();
  for (const ViewPane& pane : m_panes) {
    // The cast picks out the panes that can be refreshed; views of another kind are passed over.
    if (auto* property = dynamic_cast<CPropertyView*>(pane.view)) property->Refresh();
  }
}

// The labels must exist, so UpdateCommandUI, which ends up here, may not run before
// CreateStatusBar. When the state is unknown, all three stay hidden.
void CMainFrame::UpdateIndicators() {
  const LockKeyState keys = CLockKeys::Query();
  m_capsIndicator->setVisible(keys.known && keys.caps);
  m_numIndicator->setVisible(keys.known && keys.num);
  m_scrollIndicator->setVisible(keys.known && keys.scroll);
}

// Climbs from the widget through its parents, so a spin box inside the layer pane leads to that
// pane. Null, or a widget outside all panes, gives nullptr. The result points into m_panes, so it
// stays valid while no pane is added.
const ViewPane* CMainFrame::PaneOf(const QWidget* widget) const {
  for (; widget != nullptr; widget = widget->parentWidget()) {
    for (const ViewPane& pane : m_panes) {
      if (pane.widget == widget) return &pane;
    }
  }
  return nullptr;
}

// Takes a pane or any widget inside one, and changes nothing for others. It does not move the
// focus; callers that want that do it themselves.
void CMainFrame::SetActivePane(QWidget* pane) {
  if (const ViewPane* found = PaneOf(pane)) m_activePane = *found;
}

// Moves within the splitter that holds the active pane, so from the timeline the round is
// timeline, canvas and information pane, and the right column is not reached.
void CMainFrame::ActivateNeighbourPane(int step) {
  QWidget* pane = m_activePane.widget;
  auto* splitter = pane != nullptr ? qobject_cast<CStaticSplitter*>(pane->parentWidget()) : nullptr;
  if (splitter == nullptr || splitter->count() == 0) return;
  const int count = splitter->count();
  // The remainder of a negative number is negative in C++, hence the added count: from index 0 of
  // 3 with step -1, (-1 + 3) % 3 gives 2, the last pane.
  const int next = ((splitter->indexOf(pane) + step) % count + count) % count;
  SetActivePane(splitter->widget(next));
  m_activePane.widget->setFocus(Qt::OtherFocusReason);
}

void CMainFrame::ForwardToCanvas(CommandId id) {
  if (m_canvasPane.view != nullptr) m_canvasPane.view->OnCmdMsg(id);
}

// The same state object goes to the canvas view, which fills it in; if there is no view or it does
// not answer for the command, the command is greyed.
void CMainFrame::OnUpdateViewZoom(CCmdUI* ui) {
  if (m_canvasPane.view == nullptr || !m_canvasPane.view->OnUpdateCmdUI(*ui)) ui->Enable(false);
}

void CMainFrame::ForwardToTimeLine(CommandId id) {
  if (m_timeLinePane.view != nullptr) m_timeLinePane.view->OnCmdMsg(id);
}

void CMainFrame::OnUpdateTimeLineCommand(CCmdUI* ui) {
  if (m_timeLinePane.view == nullptr || !m_timeLinePane.view->OnUpdateCmdUI(*ui)) ui->Enable(false);
}

void CMainFrame::ShowTimeLineMenu(bool frames, QPoint position) {
  // The old menu may still be handling the press that closed it.
  if (m_timeLineMenu != nullptr) m_timeLineMenu->deleteLater();
  // The menu is not deleted on closing: it stays a child of the frame until the next call replaces
  // it.
  m_timeLineMenu = new QMenu(this);
  m_timeLineMenu->setStyle(m_menuStyle);
  const auto commands = frames ? command_table::TimeLineFrameMenu() : command_table::TimeLineLayerMenu();
  for (const CommandId id : commands) {
    if (id == ID_SEPARATOR) {
      // An id without an action is left out of the menu.
      m_timeLineMenu->addSeparator();
    } else if (QAction* action = m_actions.value(id)) {
      m_timeLineMenu->addAction(action);
    }
  }
  // Unlike the menus of the bar, this one is not connected to a refresh on opening, so its shared
  // actions are updated here, before it shows.
  UpdateCommandUI();
  m_timeLineMenu->popup(position);
}

void CMainFrame::OnNextPane() { ActivateNeighbourPane(1); }
void CMainFrame::OnPrevPane() { ActivateNeighbourPane(-1); }

void CMainFrame::ToggleBar(QWidget* bar) {
  // isHidden tells whether the bar itself was hidden, even while the whole window is not on
  // screen, when isVisible would be false for a shown bar. The check marks use the same test, so
  // they agree with what a toggle does.
  bar->setVisible(bar->isHidden());
  // The panes take over or give back the bar's strip at once.
  layout()->activate();
}

void CMainFrame::OnViewLeftToolBar() { ToggleBar(m_wndLeftToolBar); }
void CMainFrame::OnUpdateViewLeftToolBar(CCmdUI* ui) { ui->SetCheck(m_wndLeftToolBar->isHidden() ? 0 : 1); }
void CMainFrame::OnViewToolBar() { ToggleBar(m_wndToolBar); }
void CMainFrame::OnUpdateViewToolBar(CCmdUI* ui) { ui->SetCheck(m_wndToolBar->isHidden() ? 0 : 1); }
void CMainFrame::OnViewStatusBar() { ToggleBar(statusBar()); }
void CMainFrame::OnUpdateViewStatusBar(CCmdUI* ui) { ui->SetCheck(statusBar()->isHidden() ? 0 : 1); }

std::span<const CommandEntry> CMainFrame::GetCommandMap() const {
  using F = CMainFrame;
  // The returned span refers to this array, so it must be static. The timeline handlers take no
  // argument and get their command as a template argument, so both ids in such an entry must
  // match.
  static constexpr std::array map{
      OnCommand<ID_VIEW_LEFT_TOOLBAR, &F::OnViewLeftToolBar, &F::OnUpdateViewLeftToolBar>(),
      OnCommand<ID_VIEW_TOOLBAR, &F::OnViewToolBar, &F::OnUpdateViewToolBar>(),
      OnCommand<ID_VIEW_STATUS_BAR, &F::OnViewStatusBar, &F::OnUpdateViewStatusBar>(),
      OnCommand<ID_NEXT_PANE, &F::OnNextPane>(),
      OnCommand<ID_PREV_PANE, &F::OnPrevPane>(),
      OnCommand<ID_VIEW_ZOOM_IN, &F::OnViewZoomIn, &F::OnUpdateViewZoom>(),
      OnCommand<ID_VIEW_ZOOM_OUT, &F::OnViewZoomOut, &F::OnUpdateViewZoom>(),
      OnCommand<ID_VIEW_ZOOM_100, &F::OnViewZoom100, &F::OnUpdateViewZoom>(),
      OnCommand<ID_VIEW_ZOOM_FIT, &F::OnViewZoomFit, &F::OnUpdateViewZoom>(),
      OnCommand<ID_VIEW_ONION_SKIN, &F::OnViewOnionSkin, &F::OnUpdateViewOnionSkin>(),
      OnCommand<ID_TIMELINE_INSERT_FRAME, &F::OnTimeLineCommand<ID_TIMELINE_INSERT_FRAME>,
                &F::OnUpdateTimeLineCommand>(),
      OnCommand<ID_TIMELINE_INSERT_KEYFRAME, &F::OnTimeLineCommand<ID_TIMELINE_INSERT_KEYFRAME>,
                &F::OnUpdateTimeLineCommand>(),
      OnCommand<ID_TIMELINE_INSERT_EMPTY_KEYFRAME, &F::OnTimeLineCommand<ID_TIMELINE_INSERT_EMPTY_KEYFRAME>,
                &F::OnUpdateTimeLineCommand>(),
      OnCommand<ID_TIMELINE_REMOVE_FRAME, &F::OnTimeLineCommand<ID_TIMELINE_REMOVE_FRAME>,
                &F::OnUpdateTimeLineCommand>(),
      OnCommand<ID_TIMELINE_CLEAR_KEYFRAME, &F::OnTimeLineCommand<ID_TIMELINE_CLEAR_KEYFRAME>,
                &F::OnUpdateTimeLineCommand>(),
      OnCommand<ID_TIMELINE_MAKE_TWEEN, &F::OnTimeLineCommand<ID_TIMELINE_MAKE_TWEEN>, &F::OnUpdateTimeLineCommand>(),
      OnCommand<ID_TIMELINE_REMOVE_TWEEN, &F::OnTimeLineCommand<ID_TIMELINE_REMOVE_TWEEN>,
                &F::OnUpdateTimeLineCommand>(),
      OnCommand<ID_TIMELINE_ADD_LAYER, &F::OnTimeLineCommand<ID_TIMELINE_ADD_LAYER>, &F::OnUpdateTimeLineCommand>(),
      OnCommand<ID_TIMELINE_DELETE_LAYER, &F::OnTimeLineCommand<ID_TIMELINE_DELETE_LAYER>,
                &F::OnUpdateTimeLineCommand>(),
      OnCommand<ID_TIMELINE_RENAME_LAYER, &F::OnTimeLineCommand<ID_TIMELINE_RENAME_LAYER>,
                &F::OnUpdateTimeLineCommand>(),
      OnCommand<ID_TIMELINE_MOVE_LAYER_UP, &F::OnTimeLineCommand<ID_TIMELINE_MOVE_LAYER_UP>,
                &F::OnUpdateTimeLineCommand>(),
      OnCommand<ID_TIMELINE_MOVE_LAYER_DOWN, &F::OnTimeLineCommand<ID_TIMELINE_MOVE_LAYER_DOWN>,
                &F::OnUpdateTimeLineCommand>(),
  };
  return map;
}

QSize CMainFrame::ClientSize() const {
  // The menu bar lies inside this window but outside the client area that
  // the pane sizes are measured on; a native menu bar takes no room here.
  const auto* menu = qobject_cast<const QMenuBar*>(menuWidget());
  if (menu == nullptr || menu->isNativeMenuBar()) return size();
  // In a narrow window the bar can wrap to a second row, so its height is asked for the present
  // width; a negative answer means it has none to give, and the size hint serves.
  int menuHeight = menu->heightForWidth(width());
  if (menuHeight < 0) menuHeight = menu->sizeHint().height();
  // With a height of 768 and a menu of 24 the result is 744; a window lower than its menu gives 0.
  // Toolbars and status bar are not taken off.
  return {width(), std::max(height() - menuHeight, 0)};
}

pane_layout::SizeType CMainFrame::CurrentSizeType() const {
  // The window states are flags that can be set together: a maximised window that is minimised has
  // both, so this test comes first.
  if (isMinimized()) return pane_layout::SizeType::Minimized;
  if (isMaximized() || isFullScreen()) return pane_layout::SizeType::Maximized;
  return pane_layout::SizeType::Restored;
}

void CMainFrame::OnSize(pane_layout::SizeType type, int cx, int cy) {
  const std::optional<pane_layout::Ideals> ideals = pane_layout::ResizeIdeals(type, cx, cy, m_bFirstRestoreSeen);
  // Without ideals, all three splitters keep their present layout.
  if (!ideals) return;
  // The splitters are null until OnCreateClient has run, so an earlier size notice passes them by.
  if (m_wndMainSplitter != nullptr) {
    // Only the left column gets a new ideal width; the right one keeps the ideal it was created
    // with.
    m_wndMainSplitter->SetPaneInfo(0, ideals->mainColumn0);
    m_wndMainSplitter->RecalcLayout();
  }
  if (m_wndCenterSplitter != nullptr) {
    for (int row = 0; row < kComputedRows; ++row) {
      m_wndCenterSplitter->SetPaneInfo(row, ideals->centerRows[static_cast<std::size_t>(row)]);
    }
    m_wndCenterSplitter->RecalcLayout();
  }
  if (m_wndPropertySplitter != nullptr) {
    // The fourth row keeps its ideal height: it takes what is left anyway.
    for (int row = 0; row < kComputedRows; ++row) {
      m_wndPropertySplitter->SetPaneInfo(row, ideals->propertyRows[static_cast<std::size_t>(row)]);
    }
    m_wndPropertySplitter->RecalcLayout();
  }
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The resize rule measures the window less its menu bar, so the event's own size is not used.
  const QSize client = ClientSize();
  OnSize(CurrentSizeType(), client.width(), client.height());
}

void CMainFrame::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  // Minimising and restoring from it change no size, so no resize event
  // tells of them.
  const auto* change = static_cast<QWindowStateChangeEvent*>(event);
  // Going down, the new state is minimised; coming back, the old one was. Other changes, such as
  // maximising a normal window, are left to resizeEvent, so that OnSize is not called from here as
  // well.
  if (isMinimized() || change->oldState().testFlag(Qt::WindowMinimized)) {
    const QSize client = ClientSize();
    OnSize(CurrentSizeType(), client.width(), client.height());
  }
}

bool CMainFrame::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    // An empty tip is a pointer leaving a button or a menu item (or a menu
    // closing): it would wipe out a message that the user has yet to read,
    // typically one saying why the command just chosen there did nothing.
    const bool clearing = static_cast<QStatusTipEvent*>(event)->tip().isEmpty();
    // Returning true ends the event here, so the base class does not clear the bar.
    if (clearing && !m_message.isEmpty() && statusBar()->currentMessage() == m_message) return true;
    // Any other tip goes on to the base class and the message is forgotten. So after a button's
    // prompt has replaced the message, the empty tip on leaving the button clears the bar as
    // usual.
    m_message.clear();
  }
  return QMainWindow::event(event);
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
  if (IsInputEvent(event->type())) {
    if (event->type() == QEvent::MouseButtonPress) {
      // A press makes its pane active even when it moves no focus. For watched objects that are
      // not widgets the cast gives null, and PaneOf finds nothing.
      if (const ViewPane* pane = PaneOf(qobject_cast<QWidget*>(watched))) m_activePane = *pane;
    }
    // The filter runs before the event reaches its target, so the refresh is left to the timer;
    // done here, it would show the state before the input took effect.
    m_idleUpdate.start();
  }
  return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::closeEvent(QCloseEvent* event) {
  // Without a canClose callback the window closes unasked.
  if (m_callbacks.canClose && !m_callbacks.canClose()) {
    event->ignore();
    return;
  }
  event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  // One local file among the dragged items is enough to take the drag; dropEvent sorts out the
  // rest. Without this acceptance no drop would follow.
  if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); })) {
    event->acceptProposedAction();
  }
}

void CMainFrame::dropEvent(QDropEvent* event) {
  QStringList files;
  for (const QUrl& url : event->mimeData()->urls()) {
    // Dropping two files and a web link together opens the two files and passes over the link.
    if (url.isLocalFile()) files.append(url.toLocalFile());
  }
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  // The files go over in one call, in the order of the drop, and the refresh follows at once,
  // since a drop is not among the events that start the timer.
  m_callbacks.openFiles(files);
  UpdateCommandUI();
}
