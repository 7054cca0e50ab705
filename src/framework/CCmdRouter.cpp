/*
 * Walks the chain in order, passing over null entries, until one target answers.
 */
#include "framework/CCmdRouter.h"

bool CCmdRouter::Execute(Chain chain, CommandId id) {
  for (CCmdTarget* target : chain) {
    if (target != nullptr && target->OnCmdMsg(id)) return true;
  }
  return false;
}

CCmdUI CCmdRouter::Update(Chain chain, CommandId id) {
  for (CCmdTarget* target : chain) {
    // A fresh state per target, so nothing carries over from one that declined.
    CCmdUI ui(id);
    if (target != nullptr && target->OnUpdateCmdUI(ui)) return ui;
  }
  CCmdUI unhandled(id);
  unhandled.Enable(false);
  return unhandled;
}
