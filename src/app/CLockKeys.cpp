/*
 * Reads the lock keys from the X server's named keyboard indicators; without X11 support or a
 * display, Query returns a state whose known is false.
 */
#include "app/CLockKeys.h"

#ifdef NIMLO_HAVE_X11
// Qt first: the X11 headers define macros (Bool, Status) that Qt's headers use.
#include <QGuiApplication>

#include <X11/XKBlib.h>
#endif

#ifdef NIMLO_HAVE_X11
namespace {

bool IndicatorOn(Display* display, const char* name) {
  // With True, XInternAtom creates nothing: a name the server has not met gives None, and the lock
  // counts as off.
  const Atom atom = XInternAtom(display, name, True);
  if (atom == None) return false;
  Bool on = False;
  if (!XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) return false;
  return on == True;
}

}  // namespace
#endif

LockKeyState CLockKeys::Query() {
  LockKeyState state;
#ifdef NIMLO_HAVE_X11
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 != nullptr ? x11->display() : nullptr;
  if (display == nullptr) return state;
  state.known = true;
  state.caps = IndicatorOn(display, "Caps Lock");
  state.num = IndicatorOn(display, "Num Lock");
  state.scroll = IndicatorOn(display, "Scroll Lock");
#endif
  return state;
}
