// Xlib: windows made by the test itself.
#include "x_test_client.h"

namespace zorvel::testing {

XTestClient::XTestClient(const std::string& displayName)
    : display_(XOpenDisplay(displayName.c_str())) {}

XTestClient::~XTestClient() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

Window XTestClient::CreateWindow(const Title& title) {
  const int screen = DefaultScreen(display_);
  const Window window =
      XCreateSimpleWindow(display_, RootWindow(display_, screen), 10, 10, 200, 100, 0,
                          BlackPixel(display_, screen), WhitePixel(display_, screen));
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  if (title.netWmName) {
    XChangeProperty(display_, window, XInternAtom(display_, "_NET_WM_NAME", False), utf8, 8,
                    PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.netWmName->data()),
                    static_cast<int>(title.netWmName->size()));
  }
  if (title.wmName) {
    XChangeProperty(display_, window, XInternAtom(display_, "WM_NAME", False),
                    XInternAtom(display_, title.wmNameType.c_str(), False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.wmName->data()),
                    static_cast<int>(title.wmName->size()));
  }
  XMapWindow(display_, window);
  XSync(display_, False);
  return window;
}

void XTestClient::Destroy(Window window) {
  XDestroyWindow(display_, window);
  XSync(display_, False);
}

bool XTestClient::Viewable(Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display_, window, &attributes) != 0 &&
         attributes.map_state == IsViewable;
}

}  // namespace zorvel::testing
