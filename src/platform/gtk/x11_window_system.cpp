// Xlib with the EWMH and ICCCM conventions (_NET_CLIENT_LIST_STACKING,
// _NET_WM_NAME, _NET_WM_STATE, _NET_ACTIVE_WINDOW, WM_STATE): the window side
// of the CAD link on X11.
#include "platform/gtk/x11_window_system.h"

#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <iterator>

#include "platform/gtk/x11_error_trap.h"
#include "platform/gtk/x11_properties.h"

namespace zorvel {

namespace {

constexpr int kTitleCapacity = 300;  // the title is read up to 299 code units
constexpr long kIconicState = 3;     // ICCCM WM_STATE
constexpr long kSourcePager = 2;     // _NET_ACTIVE_WINDOW: a request on the user's behalf

Window ToWindow(WindowHandle handle) { return static_cast<Window>(handle); }

}  // namespace

X11WindowSystem::X11WindowSystem() : X11WindowSystem(Options{}) {}

X11WindowSystem::X11WindowSystem(Options options) : options_(std::move(options)) {
  display_ = XOpenDisplay(options_.displayName.empty() ? nullptr : options_.displayName.c_str());
  if (display_ == nullptr) return;
  root_ = DefaultRootWindow(display_);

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
  XInternAtoms(display_, const_cast<char**>(names), std::size(names), False, atoms);
  atoms_ = Atoms{atoms[0], atoms[1], atoms[2], atoms[3], atoms[4],  atoms[5],
                 atoms[6], atoms[7], atoms[8], atoms[9], atoms[10]};

  // Never mapped: it only holds the outgoing record and is the address of
  // the receivers' acknowledgements.
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  sender_ = XCreateWindow(display_, root_, -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                          CopyFromParent, CWOverrideRedirect, &attributes);
  XStoreName(display_, sender_, "zorvel CAD link");
  XFlush(display_);
}

X11WindowSystem::~X11WindowSystem() {
  if (display_ == nullptr) return;
  XDestroyWindow(display_, sender_);
  XCloseDisplay(display_);
}

bool X11WindowSystem::WindowManagerRunning() {
  // A window manager that has gone leaves its properties on the root; only a
  // check window that still names itself proves one is running.
  const auto check = x11::ReadProperty32(display_, root_, atoms_.netSupportingWmCheck, XA_WINDOW);
  if (check.empty() || check[0] == 0) return false;
  const auto self = x11::ReadProperty32(display_, check[0], atoms_.netSupportingWmCheck, XA_WINDOW);
  return !self.empty() && self[0] == check[0];
}

std::vector<Window> X11WindowSystem::TopLevelWindows() {
  std::vector<Window> windows;
  x11::XErrorTrap trap(display_);
  if (WindowManagerRunning()) {
    // Bottom to top, as the window manager keeps it.
    for (unsigned long w : x11::ReadProperty32(display_, root_, atoms_.netClientListStacking,
                                               XA_WINDOW)) {
      windows.push_back(static_cast<Window>(w));
    }
  } else {
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Also bottom to top.
    if (XQueryTree(display_, root_, &rootReturn, &parent, &children, &count) != 0 &&
        children != nullptr) {
      windows.assign(children, children + count);
    }
    if (children != nullptr) XFree(children);
  }
  trap.Failed();  // a stale check window is not our fault; nothing to report
  std::reverse(windows.begin(), windows.end());
  std::erase(windows, sender_);
  return windows;
}

void X11WindowSystem::EnumTopLevelWindows(const std::function<bool(WindowHandle)>& visit) {
  if (display_ == nullptr) return;
  for (Window window : TopLevelWindows()) {
    if (!visit(static_cast<WindowHandle>(window))) return;
  }
}

Text X11WindowSystem::FullTitle(Window window) {
  if (display_ == nullptr || window == 0) return Text();
  x11::XErrorTrap trap(display_);
  Text title = x11::ReadWindowTitle(display_, window, atoms_.netWmName, atoms_.utf8String);
  return trap.Failed() ? Text() : title;
}

Text X11WindowSystem::GetWindowText(WindowHandle window) {
  Text title = FullTitle(ToWindow(window));
  if (title.size() >= kTitleCapacity) title.resize(kTitleCapacity - 1);
  return title;
}

bool X11WindowSystem::IsIconic(WindowHandle handle) {
  if (display_ == nullptr || handle == 0) return false;
  const Window window = ToWindow(handle);
  x11::XErrorTrap trap(display_);
  const auto states = x11::ReadProperty32(display_, window, atoms_.netWmState, XA_ATOM);
  if (std::find(states.begin(), states.end(), atoms_.netWmStateHidden) != states.end()) {
    return !trap.Failed();
  }
  const auto wmState = x11::ReadProperty32(display_, window, atoms_.wmState, atoms_.wmState);
  return !wmState.empty() && static_cast<long>(wmState[0]) == kIconicState && !trap.Failed();
}

void X11WindowSystem::SendActivateRequest(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = atoms_.netActiveWindow;
  event.xclient.format = 32;
  event.xclient.data.l[0] = kSourcePager;
  event.xclient.data.l[1] = CurrentTime;
  event.xclient.data.l[2] = 0;
  XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void X11WindowSystem::RestoreWindow(WindowHandle handle) {
  if (display_ == nullptr || handle == 0) return;
  const Window window = ToWindow(handle);
  x11::XErrorTrap trap(display_);
  if (WindowManagerRunning()) {
    // ICCCM: mapping an iconic window asks the window manager to restore it;
    // EWMH managers also restore a window they are asked to activate.
    XMapWindow(display_, window);
    SendActivateRequest(window);
  } else {
    XMapRaised(display_, window);
  }
  trap.Failed();
}

void X11WindowSystem::SetForegroundWindow(WindowHandle handle) {
  if (display_ == nullptr || handle == 0) return;
  const Window window = ToWindow(handle);
  x11::XErrorTrap trap(display_);
  if (WindowManagerRunning()) {
    SendActivateRequest(window);
  } else {
    // Without a window manager nobody else would raise it or give it focus.
    // Focus fails harmlessly (BadMatch) on a window that is not viewable.
    XRaiseWindow(display_, window);
    XSetInputFocus(display_, window, RevertToPointerRoot, CurrentTime);
  }
  trap.Failed();
}

bool X11WindowSystem::SendCopyData(WindowHandle handle, std::uintptr_t dwData,
                                   const std::vector<std::uint8_t>& data) {
  if (display_ == nullptr || handle == 0) return false;
  const Window receiver = ToWindow(handle);

  x11::CopyDataRecord record;
  if (++lastSerial_ == 0) ++lastSerial_;  // 0 never names a transfer
  record.serial = lastSerial_;
  record.dwData = dwData;
  record.data = data;
  const std::vector<std::uint8_t> bytes = x11::EncodeCopyDataRecord(record);
  // One ChangeProperty request must hold the whole record (sizes in 4-byte units).
  long maxRequest = XExtendedMaxRequestSize(display_);
  if (maxRequest == 0) maxRequest = XMaxRequestSize(display_);
  if (data.size() > 0xFFFFFFFFu ||
      bytes.size() + 1024 > static_cast<std::size_t>(maxRequest) * 4) {
    return false;
  }

  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = receiver;
  event.xclient.message_type = atoms_.copyData;
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(sender_);
  event.xclient.data.l[1] = static_cast<long>(atoms_.copyData);
  event.xclient.data.l[2] = static_cast<long>(record.serial);
  {
    x11::XErrorTrap trap(display_);
    XChangeProperty(display_, sender_, atoms_.copyData, atoms_.copyData, 8, PropModeReplace,
                    bytes.data(), static_cast<int>(bytes.size()));
    // No event mask: the event goes to the client that created the window.
    XSendEvent(display_, receiver, False, NoEventMask, &event);
    if (trap.Failed()) {  // the receiver's window is gone
      XDeleteProperty(display_, sender_, atoms_.copyData);
      XFlush(display_);
      return false;
    }
  }
  if (WaitForAck(receiver, record.serial)) return true;
  // Withdraw the record, so that a receiver that wakes up later does not run
  // a command that we have reported as not delivered.  XSync, not XFlush:
  // the server must have carried out the deletion before we return, or a
  // receiver's read on its own connection could still overtake it.
  XDeleteProperty(display_, sender_, atoms_.copyData);
  XSync(display_, False);
  return false;
}

bool X11WindowSystem::WaitForAck(Window receiver, std::uint32_t serial) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(options_.copyDataAckTimeoutMs);
  for (;;) {
    XEvent event{};
    // Only acknowledgements are ever sent to the sender window; ones for
    // earlier, abandoned records are dropped here.
    while (XCheckTypedWindowEvent(display_, sender_, ClientMessage, &event)) {
      const XClientMessageEvent& ack = event.xclient;
      if (ack.message_type == atoms_.copyDataAck && ack.format == 32 &&
          x11::Wire32(ack.data.l[0]) == (receiver & 0xFFFFFFFFUL) &&
          x11::Wire32(ack.data.l[1]) == serial) {
        return true;
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{ConnectionNumber(display_), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()) + 1);
  }
}

bool X11WindowSystem::PostKeyMessage(WindowHandle handle, std::uint32_t message,
                                     std::uintptr_t wParam, std::int32_t lParam) {
  if (display_ == nullptr || handle == 0) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = ToWindow(handle);
  event.xclient.message_type = atoms_.keyMessage;
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(message);
  event.xclient.data.l[1] = static_cast<long>(wParam & 0xFFFFFFFFu);
  event.xclient.data.l[2] = static_cast<long>(static_cast<std::uint32_t>(lParam));
  event.xclient.data.l[3] = static_cast<long>(sender_);
  x11::XErrorTrap trap(display_);
  XSendEvent(display_, ToWindow(handle), False, NoEventMask, &event);
  return !trap.Failed();
}

WindowHandle X11WindowSystem::FindWindowByTitle(TextView title) {
  if (display_ == nullptr) return 0;
  for (Window window : TopLevelWindows()) {
    if (FullTitle(window) == title) return static_cast<WindowHandle>(window);
  }
  return 0;
}

}  // namespace zorvel
