// Xlib: catching the protocol errors of one display connection for a stretch
// of calls.
//
// The CAD link reads and sends to windows of other programs, which may vanish
// at any moment; Xlib's default handler would end the whole program on the
// BadWindow that follows.  An XErrorTrap installs a handler for its lifetime
// that records errors of its own connection and hands errors of any other
// connection (GDK's, for example) on to the handler that was there before.
#pragma once

#include <X11/Xlib.h>

namespace zorvel::x11 {

class XErrorTrap {
 public:
  explicit XErrorTrap(Display* display);
  ~XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;

  // Waits for the server to answer every request made so far and tells
  // whether any of them failed since the trap was set or last cleared.
  bool Failed();
  void Clear() { errorCode_ = 0; }

 private:
  static int Handle(Display* display, XErrorEvent* error);

  Display* display_;
  int errorCode_ = 0;
  XErrorTrap* outer_;
  int (*previousHandler_)(Display*, XErrorEvent*);
};

}  // namespace zorvel::x11
