#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <span>

#include "app/CommandTable.h"

class QAction;
class QMainWindow;
class QToolBar;
class QWidget;

// The window's QActions, made from the command table: one per command, with
// its menu text (or tip), prompt, tooltip, keys and whether it checks, and
// the two toolbars laid out from their button rows.
namespace command_actions {

using Actions = QHash<CommandId, QAction*>;

// One action per command of the table, owned by and added to owner (so its
// keys work anywhere in the window); triggering one calls run with its id.
Actions Make(QWidget* owner, const std::function<void(CommandId)>& run);

// A fixed toolbar of the given buttons at area of frame; each button shows its
// picture from the strip of toolbar images.
QToolBar* MakeToolBar(QMainWindow* frame, Qt::ToolBarArea area, std::span<const ToolbarButton> buttons,
                      const QString& strip, StringId title, const Actions& actions);

// The captions under the buttons, once the bar is laid out: every button takes
// the size its first button has with its caption.
void SetCaptions(QToolBar* bar, std::span<const ToolbarButton> buttons, const Actions& actions);

// The keys of command_table::PaneKeys() on the pane, acting while the focus
// is in it: a key brings the commands' states up to date with refresh and
// triggers the first of its commands' actions that is then enabled.
void AddPaneKeys(QWidget* pane, const Actions& actions, const std::function<void()>& refresh);

// The pane key of a command as its tooltip shows it ("O"); empty without one.
QString PaneKeyText(CommandId id);
// Every button of the bar whose command has a pane key shows the key after
// its tooltip.
void ShowPaneKeysInTips(QToolBar* bar, std::span<const ToolbarButton> buttons, const Actions& actions);

}  // namespace command_actions
