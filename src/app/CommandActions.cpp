/*
 * Builds the actions, tool bars and pane shortcuts from the command table. Make creates one action
 * for each command, and the other functions look actions up in its map, so it has to come first;
 * menu, button and key then trigger the same action and, through it, the run callback. SetCaptions
 * and ShowPaneKeysInTips ask the bar for each action's widget, so they need a bar that MakeToolBar
 * has filled.
 */
#include "app/CommandActions.h"

#include <QAction>
#include <QImage>
#include <QKeySequence>
#include <QMainWindow>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <vector>

#include "app/CKeyTips.h"
#include "app/CStringTable.h"

namespace command_actions {
namespace {

QIcon ToolbarImage(const QImage& strip, int index) {
  using namespace command_table;
  // The images lie side by side in the strip: index 2 starts two image widths from the left.
  return QIcon(QPixmap::fromImage(
      strip.copy(index * kToolbarImageWidth, 0, kToolbarImageWidth, kToolbarImageHeight)));
}

QKeySequence KeysOf(const Accelerator& accelerator) {
  // The length is passed along because the key text need not end in a null. PortableText reads the
  // same spelling on every platform.
  return QKeySequence::fromString(
      QString::fromLatin1(accelerator.keys.data(), static_cast<qsizetype>(accelerator.keys.size())),
      QKeySequence::PortableText);
}

QList<QKeySequence> ShortcutsOf(CommandId id) {
  QList<QKeySequence> keys;
  for (const Accelerator& accelerator : command_table::Accelerators()) {
    // All matching rows count, in table order; Qt shows the first of them in menus.
    if (accelerator.command == id) keys.append(KeysOf(accelerator));
  }
  return keys;
}

StringId MenuTextOf(CommandId id, std::span<const MenuItem> items) {
  for (const MenuItem& item : items) {
    // An entry that opens a submenu is never the match itself; its items are searched before the
    // next entry. 0 means not found, so it can't serve as a text id here.
    if (item.command == id && item.submenu.empty()) return item.text;
    if (const StringId inSubmenu = MenuTextOf(id, item.submenu); inSubmenu != 0) return inSubmenu;
  }
  return 0;
}

StringId MenuTextOf(CommandId id) {
  for (const PopupMenu& popup : command_table::MenuBar()) {
    if (const StringId text = MenuTextOf(id, popup.items); text != 0) return text;
  }
  return 0;
}

}  // namespace

Actions Make(QWidget* owner, const std::function<void(CommandId)>& run) {
  Actions actions;
  for (const CommandId id : command_table::AllCommands()) {
    auto* action = new QAction(owner);
    const StringId menuText = MenuTextOf(id);
    // The command id is also the id of its command string, so a command found in no menu is named
    // by its tooltip.
    action->setText(menuText != 0 ? CStringTable::Load(menuText) : CStringTable::Tip(id));
    action->setStatusTip(CStringTable::Prompt(id));
    action->setToolTip(CStringTable::Tip(id));
    action->setShortcuts(ShortcutsOf(id));
    action->setCheckable(command_table::IsCheckable(id));
    // The tool bars later put icons on these same actions, and the menus would show them too.
    action->setIconVisibleInMenu(false);
    QObject::connect(action, &QAction::triggered, owner, [run, id] { run(id); });
    // Belonging to the owner lets the shortcuts work even for a command that is in no menu or tool
    // bar.
    owner->addAction(action);
    actions.insert(id, action);
  }
  return actions;
}

QToolBar* MakeToolBar(QMainWindow* frame, Qt::ToolBarArea area, std::span<const ToolbarButton> buttons,
                      const QString& strip, StringId title, const Actions& actions) {
  auto* bar = new QToolBar(CStringTable::Load(title), frame);
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setIconSize(QSize(command_table::kToolbarImageWidth, command_table::kToolbarImageHeight));
  bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  const QImage images(strip);
  for (const ToolbarButton& button : buttons) {
    if (button.command == ID_SEPARATOR) {
      bar->addSeparator();
      continue;
    }
    // Every button's command must be in the map: value gives null for one that isn't, and the next
    // line uses the pointer.
    QAction* action = actions.value(button.command);
    action->setIcon(ToolbarImage(images, button.image));
    bar->addAction(action);
  }
  frame->addToolBar(area, bar);
  return bar;
}

void SetCaptions(QToolBar* bar, std::span<const ToolbarButton> buttons, const Actions& actions) {
  QSize first;
  for (const ToolbarButton& button : buttons) {
    if (button.command == ID_SEPARATOR) continue;
    QAction* action = actions.value(button.command);
    // The icon text is what the button shows; the action's text stays as it is for the menus.
    action->setIconText(CStringTable::Load(button.caption));
    auto* widget = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    if (widget == nullptr) continue;
    // The style and font have to be applied before the size hint is taken.
    widget->ensurePolished();
    // A default QSize is invalid, so the first button found sets the size for all that follow.
    if (!first.isValid()) first = widget->sizeHint();
    widget->setFixedSize(first);
  }
}

// The shortcuts keep plain pointers to the actions, so the actions must live as long as the pane's
// shortcuts can fire.
void AddPaneKeys(QWidget* pane, const Actions& actions, const std::function<void()>& refresh) {
  const std::span<const Accelerator> keys = command_table::PaneKeys();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const QKeySequence sequence = KeysOf(keys[i]);
    // A key standing for several commands gets one shortcut, at its first row.
    const auto earlier = [&](const Accelerator& other) { return KeysOf(other) == sequence; };
    // Two shortcuts for one key in the same pane would be ambiguous, and Qt would not emit
    // activated. With rows K for A, L for B and K for C, row 0 collects A and C, and row 2 is
    // skipped.
    if (std::any_of(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(i), earlier)) continue;
    std::vector<QAction*> candidates;
    for (const Accelerator& row : keys.subspan(i)) {
      if (KeysOf(row) == sequence && actions.contains(row.command)) candidates.push_back(actions.value(row.command));
    }
    auto* shortcut = new QShortcut(sequence, pane);
    // The key works only while the pane or a widget inside it has the focus.
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, pane, [candidates, refresh] {
      // Refreshed first so that the enabled states tested next are current. The first enabled
      // candidate in table order runs; if there is none, the key does nothing.
      refresh();
      const auto enabled =
          std::find_if(candidates.begin(), candidates.end(), [](const QAction* a) { return a->isEnabled(); });
      if (enabled != candidates.end()) (*enabled)->trigger();
    });
  }
}

QString PaneKeyText(CommandId id) {
  for (const Accelerator& key : command_table::PaneKeys()) {
    // A command with several pane keys shows just its first, in the platform's own spelling.
    if (key.command == id) return KeysOf(key).toString(QKeySequence::NativeText);
  }
  return {};
}

void ShowPaneKeysInTips(QToolBar* bar, std::span<const ToolbarButton> buttons, const Actions& actions) {
  auto* tips = new CKeyTips(bar);
  for (const ToolbarButton& button : buttons) {
    const QString key = button.command == ID_SEPARATOR ? QString() : PaneKeyText(button.command);
    if (key.isEmpty()) continue;
    if (QWidget* widget = bar->widgetForAction(actions.value(button.command))) tips->Watch(widget, key);
  }
}

}  // namespace command_actions
