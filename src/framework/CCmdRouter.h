#pragma once

#include <span>

#include "framework/CCmdTarget.h"
#include "framework/CCmdUI.h"

// Offers a command to a chain of targets in order (active view, its document,
// frame, application); the first that knows it answers.
class CCmdRouter {
 public:
  using Chain = std::span<CCmdTarget* const>;

  // Runs the first handler found; false when nobody handles the command.
  static bool Execute(Chain chain, CommandId id);
  // The state of the command; disabled and unchecked when nobody handles it.
  static CCmdUI Update(Chain chain, CommandId id);
};
