#pragma once

#include "framework/CommandIds.h"

// The state a command shows in menus and toolbars, filled in by update handlers.
class CCmdUI {
 public:
  explicit CCmdUI(CommandId id) : m_nID(id) {}

  void Enable(bool on = true) { m_enabled = on; }
  // 0 unchecked, 1 checked; other values count as checked.
  void SetCheck(int state = 1) { m_checked = state != 0; }

  CommandId GetID() const { return m_nID; }
  bool IsEnabled() const { return m_enabled; }
  bool IsChecked() const { return m_checked; }

 private:
  CommandId m_nID;
  bool m_enabled = true;
  bool m_checked = false;
};
