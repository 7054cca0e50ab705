/*
 * Finds a command's row in the table the derived class supplies and calls its functions; of two
 * rows with the same id, the first wins.
 */
#include "framework/CCmdTarget.h"

#include <algorithm>

const CommandEntry* CCmdTarget::Find(CommandId id) const {
  const auto map = GetCommandMap();
  const auto it = std::find_if(map.begin(), map.end(), [id](const CommandEntry& e) { return e.id == id; });
  return it == map.end() ? nullptr : &*it;
}

bool CCmdTarget::OnCmdMsg(CommandId id) {
  const CommandEntry* entry = Find(id);
  // A row with only an update function reports state but does not stop Execute's walk along the
  // chain.
  if (entry == nullptr || entry->handler == nullptr) return false;
  entry->handler(*this);
  return true;
}

bool CCmdTarget::OnUpdateCmdUI(CCmdUI& ui) {
  const CommandEntry* entry = Find(ui.GetID());
  if (entry == nullptr) return false;
  if (entry->update != nullptr) {
    entry->update(*this, ui);
  } else if (entry->handler != nullptr) {
    ui.Enable(true);
  } else {
    return false;
  }
  return true;
}
