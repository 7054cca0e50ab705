#pragma once

#include <span>
#include <type_traits>

#include "framework/CCmdUI.h"
#include "framework/CommandIds.h"

class CCmdTarget;

// One row of a command table: the command, what runs it and what reports its
// state. Either function may be missing. A command with a handler but no
// update handler is enabled; one with neither is not handled here.
struct CommandEntry {
  CommandId id;
  void (*handler)(CCmdTarget&);
  void (*update)(CCmdTarget&, CCmdUI&);
};

namespace command_detail {
template <class M>
struct MemberOf;
template <class C, class R, class... A>
struct MemberOf<R (C::*)(A...)> {
  using Class = C;
};

template <auto Handler>
void Invoke(CCmdTarget& target) {
  using Class = typename MemberOf<decltype(Handler)>::Class;
  (static_cast<Class&>(target).*Handler)();
}

template <auto Update>
void InvokeUpdate(CCmdTarget& target, CCmdUI& ui) {
  using Class = typename MemberOf<decltype(Update)>::Class;
  (static_cast<Class&>(target).*Update)(&ui);
}
}  // namespace command_detail

// Table rows bound to member functions of the class that owns the table:
//   OnCommand<ID_TOOL_PEN, &CDoc::OnToolPen, &CDoc::OnUpdateToolPen>()
template <CommandId Id, auto Handler, auto Update = nullptr>
constexpr CommandEntry OnCommand() {
  if constexpr (std::is_null_pointer_v<decltype(Update)>) {
    return {Id, &command_detail::Invoke<Handler>, nullptr};
  } else {
    return {Id, &command_detail::Invoke<Handler>, &command_detail::InvokeUpdate<Update>};
  }
}

// Anything that can receive commands: documents, views, frames, the application.
class CCmdTarget {
 public:
  virtual ~CCmdTarget() = default;

  // Runs this target's handler of the command; false when it has none.
  bool OnCmdMsg(CommandId id);
  // Fills in the command's state from this target's table; false when the
  // target does not know the command.
  bool OnUpdateCmdUI(CCmdUI& ui);

 protected:
  CCmdTarget() = default;
  CCmdTarget(const CCmdTarget&) = default;
  CCmdTarget& operator=(const CCmdTarget&) = default;

  virtual std::span<const CommandEntry> GetCommandMap() const { return {}; }

 private:
  const CommandEntry* Find(CommandId id) const;
};
