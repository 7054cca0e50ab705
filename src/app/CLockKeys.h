#pragma once

// The lock keys' state as the keyboard's indicators show it. `known` is
// false where the platform cannot tell (no X11 display).
struct LockKeyState {
  bool known = false;
  bool caps = false;
  bool num = false;
  bool scroll = false;
};

class CLockKeys {
 public:
  static LockKeyState Query();
};
