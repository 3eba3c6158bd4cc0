// Xlib: the error trap of x11_error_trap.h.  The Xlib error handler is one
// process-wide function, so traps form a stack on the one user-interface
// thread; the innermost trap of the failing connection takes the error.
#include "platform/gtk/x11_error_trap.h"

namespace zorvel::x11 {

namespace {
XErrorTrap* innermost = nullptr;
}  // namespace

XErrorTrap::XErrorTrap(Display* display)
    : display_(display), outer_(innermost), previousHandler_(nullptr) {
  // Errors of requests made before the trap belong to whoever made them.
  XSync(display_, False);
  previousHandler_ = XSetErrorHandler(&XErrorTrap::Handle);
  innermost = this;
}

XErrorTrap::~XErrorTrap() {
  // Errors of our own requests must arrive while we still listen for them.
  XSync(display_, False);
  innermost = outer_;
  XSetErrorHandler(previousHandler_);
}

bool XErrorTrap::Failed() {
  XSync(display_, False);
  return errorCode_ != 0;
}

int XErrorTrap::Handle(Display* display, XErrorEvent* error) {
  for (XErrorTrap* trap = innermost; trap != nullptr; trap = trap->outer_) {
    if (trap->display_ == display) {
      if (trap->errorCode_ == 0) trap->errorCode_ = error->error_code;
      return 0;
    }
  }
  // Not ours: the handler installed before the outermost trap decides.
  XErrorTrap* outermost = innermost;
  while (outermost != nullptr && outermost->outer_ != nullptr) outermost = outermost->outer_;
  if (outermost != nullptr && outermost->previousHandler_ != nullptr) {
    return outermost->previousHandler_(display, error);
  }
  return 0;
}

}  // namespace zorvel::x11
