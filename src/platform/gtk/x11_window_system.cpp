// Xlib with the EWMH and ICCCM conventions (_NET_CLIENT_LIST_STACKING,
// _NET_WM_NAME, _NET_WM_STATE, _NET_ACTIVE_WINDOW, WM_STATE): the window side
// of the CAD link on X11.
#include "platform/gtk/x11_window_system.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <iterator>

#include "platform/gtk/x11_error_trap.h"
#include "platform/gtk/x11_properties.h"

namespace zorvel {

namespace {

constexpr std::size_t kTitleCapacity = 300;  // the title is read up to 299 code units
constexpr long kIconicState = 3;             // ICCCM WM_STATE
constexpr long kSourcePager = 2;  // _NET_ACTIVE_WINDOW: a request on the user's behalf

Window ToWindow(WindowHandle handle) { return static_cast<Window>(handle); }

}  // namespace

struct X11WindowSystem::Connection {
  Display* display = nullptr;
  Window root = 0;
  Window sender = 0;
  Atom netClientListStacking, netSupportingWmCheck, netWmName, utf8String, netWmState,
      netWmStateHidden, wmState, netActiveWindow, copyData, copyDataAck, keyMessage;

  ~Connection() {
    if (sender != 0) XDestroyWindow(display, sender);
    XCloseDisplay(display);
  }
};

X11WindowSystem::X11WindowSystem() : X11WindowSystem(Options{}) {}

X11WindowSystem::X11WindowSystem(Options options) : options_(std::move(options)) {
  Display* display =
      XOpenDisplay(options_.displayName.empty() ? nullptr : options_.displayName.c_str());
  if (display == nullptr) return;
  x_ = std::make_unique<Connection>();
  x_->display = display;
  x_->root = DefaultRootWindow(display);

  const char* names[] = {"_NET_CLIENT_LIST_STACKING",
                         "_NET_SUPPORTING_WM_CHECK",
                         "_NET_WM_NAME",
                         "UTF8_STRING",
                         "_NET_WM_STATE",
                         "_NET_WM_STATE_HIDDEN",
                         "WM_STATE",
                         "_NET_ACTIVE_WINDOW",
                         x11::kCopyDataAtomName,
                         x11::kCopyDataAckAtomName,
                         x11::kKeyMessageAtomName};
  Atom atoms[std::size(names)] = {};
  XInternAtoms(display, const_cast<char**>(names), std::size(names), False, atoms);
  Atom* const targets[] = {&x_->netClientListStacking, &x_->netSupportingWmCheck,
                           &x_->netWmName,             &x_->utf8String,
                           &x_->netWmState,            &x_->netWmStateHidden,
                           &x_->wmState,               &x_->netActiveWindow,
                           &x_->copyData,              &x_->copyDataAck,
                           &x_->keyMessage};
  static_assert(std::size(targets) == std::size(names));
  for (std::size_t i = 0; i < std::size(names); ++i) *targets[i] = atoms[i];

  // Never mapped: it only holds the outgoing record and is the address of
  // the receivers' acknowledgements.
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  x_->sender = XCreateWindow(display, x_->root, -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                             CopyFromParent, CWOverrideRedirect, &attributes);
  XStoreName(display, x_->sender, "zorvel CAD link");
  XFlush(display);
}

X11WindowSystem::~X11WindowSystem() = default;

WindowHandle X11WindowSystem::SenderWindow() const { return x_ ? x_->sender : 0; }

bool X11WindowSystem::WindowManagerRunning() {
  // A window manager that has gone leaves its properties on the root; only a
  // check window that still names itself proves one is running.
  const auto check =
      x11::ReadProperty32(x_->display, x_->root, x_->netSupportingWmCheck, XA_WINDOW);
  if (check.empty() || check[0] == 0) return false;
  const auto self =
      x11::ReadProperty32(x_->display, check[0], x_->netSupportingWmCheck, XA_WINDOW);
  return !self.empty() && self[0] == check[0];
}

std::vector<WindowHandle> X11WindowSystem::TopLevelWindows() {
  std::vector<WindowHandle> windows;
  x11::XErrorTrap trap(x_->display);
  if (WindowManagerRunning() && x11::HasProperty(x_->display, x_->root,
                                                 x_->netClientListStacking, XA_WINDOW)) {
    // Client windows, bottom to top, as the window manager keeps them.
    for (unsigned long w :
         x11::ReadProperty32(x_->display, x_->root, x_->netClientListStacking, XA_WINDOW)) {
      windows.push_back(w);
    }
  } else {
    // No window manager, or one that keeps no stacking list: the root's
    // children, also bottom to top, are the windows themselves or the
    // frames that hold them.
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(x_->display, x_->root, &rootReturn, &parent, &children, &count) != 0 &&
        children != nullptr) {
      for (unsigned int i = 0; i < count; ++i) {
        windows.push_back(x11::FindClientWindow(x_->display, children[i], x_->wmState));
      }
    }
    if (children != nullptr) XFree(children);
  }
  trap.Failed();  // a window that vanished meanwhile is simply not listed
  std::reverse(windows.begin(), windows.end());
  std::erase(windows, static_cast<WindowHandle>(x_->sender));
  return windows;
}

void X11WindowSystem::EnumTopLevelWindows(const std::function<bool(WindowHandle)>& visit) {
  if (!x_) return;
  for (WindowHandle window : TopLevelWindows()) {
    if (!visit(window)) return;
  }
}

Text X11WindowSystem::FullTitle(WindowHandle window) {
  if (!x_ || window == 0) return Text();
  x11::XErrorTrap trap(x_->display);
  Text title = x11::ReadWindowTitle(x_->display, ToWindow(window), x_->netWmName, x_->utf8String);
  return trap.Failed() ? Text() : title;
}

Text X11WindowSystem::GetWindowText(WindowHandle window) {
  Text title = FullTitle(window);
  if (title.size() >= kTitleCapacity) title.resize(kTitleCapacity - 1);
  return title;
}

bool X11WindowSystem::IsIconic(WindowHandle handle) {
  if (!x_ || handle == 0) return false;
  const Window window = ToWindow(handle);
  x11::XErrorTrap trap(x_->display);
  const auto states = x11::ReadProperty32(x_->display, window, x_->netWmState, XA_ATOM);
  if (std::find(states.begin(), states.end(), x_->netWmStateHidden) != states.end()) {
    return !trap.Failed();
  }
  const auto wmState = x11::ReadProperty32(x_->display, window, x_->wmState, x_->wmState);
  return !wmState.empty() && static_cast<long>(wmState[0]) == kIconicState && !trap.Failed();
}

void X11WindowSystem::SendActivateRequest(WindowHandle window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = ToWindow(window);
  event.xclient.message_type = x_->netActiveWindow;
  event.xclient.format = 32;
  event.xclient.data.l[0] = kSourcePager;
  event.xclient.data.l[1] = CurrentTime;
  event.xclient.data.l[2] = 0;
  XSendEvent(x_->display, x_->root, False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
}

void X11WindowSystem::RestoreWindow(WindowHandle handle) {
  if (!x_ || handle == 0) return;
  x11::XErrorTrap trap(x_->display);
  if (WindowManagerRunning()) {
    // ICCCM: mapping an iconic window asks the window manager to restore it;
    // EWMH managers also restore a window they are asked to activate.
    XMapWindow(x_->display, ToWindow(handle));
    SendActivateRequest(handle);
  } else {
    XMapRaised(x_->display, ToWindow(handle));
  }
  trap.Failed();
}

void X11WindowSystem::SetForegroundWindow(WindowHandle handle) {
  if (!x_ || handle == 0) return;
  x11::XErrorTrap trap(x_->display);
  if (WindowManagerRunning()) {
    SendActivateRequest(handle);
  } else {
    // Without a window manager nobody else would raise it or give it focus.
    // Focus fails harmlessly (BadMatch) on a window that is not viewable.
    XRaiseWindow(x_->display, ToWindow(handle));
    XSetInputFocus(x_->display, ToWindow(handle), RevertToPointerRoot, CurrentTime);
  }
  trap.Failed();
}

bool X11WindowSystem::SendCopyData(WindowHandle handle, std::uintptr_t dwData,
                                   const std::vector<std::uint8_t>& data) {
  if (!x_ || handle == 0) return false;
  Display* const display = x_->display;

  x11::CopyDataRecord record;
  if (++lastSerial_ == 0) ++lastSerial_;  // 0 never names a transfer
  record.serial = lastSerial_;
  record.dwData = dwData;
  record.data = data;
  // One ChangeProperty request must hold the whole record (sizes in 4-byte units).
  long maxRequest = XExtendedMaxRequestSize(display);
  if (maxRequest == 0) maxRequest = XMaxRequestSize(display);
  if (data.size() > 0xFFFFFFFFu ||
      data.size() + x11::kCopyDataHeaderSize + 1024 > static_cast<std::size_t>(maxRequest) * 4) {
    return false;
  }
  const std::vector<std::uint8_t> bytes = x11::EncodeCopyDataRecord(record);

  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = ToWindow(handle);
  event.xclient.message_type = x_->copyData;
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(x_->sender);
  event.xclient.data.l[1] = static_cast<long>(x_->copyData);
  event.xclient.data.l[2] = static_cast<long>(record.serial);
  {
    x11::XErrorTrap trap(display);
    XChangeProperty(display, x_->sender, x_->copyData, x_->copyData, 8, PropModeReplace,
                    bytes.data(), static_cast<int>(bytes.size()));
    // No event mask: the event goes to the client that created the window.
    XSendEvent(display, ToWindow(handle), False, NoEventMask, &event);
    if (trap.Failed()) {  // the receiver's window is gone
      XDeleteProperty(display, x_->sender, x_->copyData);
      XFlush(display);
      return false;
    }
  }
  if (WaitForAck(handle, record.serial)) return true;
  // Withdraw the record, so that a receiver that wakes up later does not run
  // a command that we have reported as not delivered.  XSync, not XFlush:
  // the server must have carried out the deletion before we return, or a
  // receiver's read on its own connection could still overtake it.
  XDeleteProperty(display, x_->sender, x_->copyData);
  XSync(display, False);
  return false;
}

bool X11WindowSystem::WaitForAck(WindowHandle receiver, std::uint32_t serial) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(options_.copyDataAckTimeoutMs);
  for (;;) {
    XEvent event{};
    // Only acknowledgements are ever sent to the sender window; ones for
    // earlier, abandoned records are dropped here.
    while (XCheckTypedWindowEvent(x_->display, x_->sender, ClientMessage, &event)) {
      const XClientMessageEvent& ack = event.xclient;
      if (ack.message_type == x_->copyDataAck && ack.format == 32 &&
          x11::Wire32(ack.data.l[0]) == (receiver & 0xFFFFFFFFu) &&
          x11::Wire32(ack.data.l[1]) == serial) {
        return true;
      }
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{ConnectionNumber(x_->display), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()) + 1);
  }
}

bool X11WindowSystem::PostKeyMessage(WindowHandle handle, std::uint32_t message,
                                     std::uintptr_t wParam, std::int32_t lParam) {
  if (!x_ || handle == 0) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = ToWindow(handle);
  event.xclient.message_type = x_->keyMessage;
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(message);
  event.xclient.data.l[1] = static_cast<long>(wParam & 0xFFFFFFFFu);
  event.xclient.data.l[2] = static_cast<long>(static_cast<std::uint32_t>(lParam));
  event.xclient.data.l[3] = static_cast<long>(x_->sender);
  // When the message left, for whoever checks the pauses between keys: the
  // receiver's own clock also counts the time its process waited to run.
  const auto sent = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now().time_since_epoch());
  event.xclient.data.l[4] = static_cast<long>(static_cast<std::uint32_t>(sent.count()));
  x11::XErrorTrap trap(x_->display);
  XSendEvent(x_->display, ToWindow(handle), False, NoEventMask, &event);
  return !trap.Failed();
}

WindowHandle X11WindowSystem::FindWindowByTitle(TextView title) {
  if (!x_) return 0;
  for (WindowHandle window : TopLevelWindows()) {
    if (FullTitle(window) == title) return window;
  }
  return 0;
}

}  // namespace zorvel
