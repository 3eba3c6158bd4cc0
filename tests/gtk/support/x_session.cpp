// Xvfb (-displayfd), openbox and Xlib: starting and stopping a test display.
// The window manager counts as running once its EWMH check window names
// itself, the same test the backend makes.
#include "x_session.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <thread>
#include <vector>

namespace zorvel::testing {

namespace {

constexpr auto kStartTimeout = std::chrono::seconds(15);

// The display number Xvfb writes to the -displayfd pipe once it accepts
// connections; empty when it ends or stays silent.
std::string ReadDisplayNumber(int fd) {
  std::string number;
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::string();
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::string();
    char c;
    const ssize_t n = read(fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::string();
    if (c == '\n') return number;
    number += c;
  }
}

std::vector<Window> ReadWindows(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<Window> windows;
  if (XGetWindowProperty(display, window, property, 0, 4096, False, XA_WINDOW, &type, &format,
                         &count, &after, &data) == Success &&
      data != nullptr && format == 32) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    windows.assign(values, values + count);
  }
  if (data != nullptr) XFree(data);
  return windows;
}

// openbox names its check window before it handles map requests; a window
// mapped in between is never managed.  So the window manager counts as ready
// once it has actually managed a window of ours, mapped again until it is.
bool WindowManagerManages(const std::string& displayName) {
  Display* display = XOpenDisplay(displayName.c_str());
  if (display == nullptr) return false;
  // The check window may be a stale id while openbox starts; ignore errors.
  auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const Atom stacking = XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False);
  const Window root = DefaultRootWindow(display);
  auto managed = [&](Window w) {
    const auto list = ReadWindows(display, root, stacking);
    return std::find(list.begin(), list.end(), w) != list.end();
  };
  bool ready = false;
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (!ready && std::chrono::steady_clock::now() < deadline) {
    const auto supporting = ReadWindows(display, root, check);
    if (supporting.empty() || ReadWindows(display, supporting[0], check) != supporting) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    const Window sentinel = XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0);
    XMapWindow(display, sentinel);
    XSync(display, False);
    ready = WaitUntil([&] { return managed(sentinel); }, std::chrono::seconds(1));
    XDestroyWindow(display, sentinel);
    XSync(display, False);
    if (ready) WaitUntil([&] { return !managed(sentinel); }, std::chrono::seconds(2));
  }
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return ready;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::unique_ptr<XSession> XSession::Start(const Options& options, std::string& error) {
  std::unique_ptr<XSession> session(new XSession());
  int displayPipe[2];
  if (pipe2(displayPipe, O_CLOEXEC) != 0) {
    error = "pipe failed";
    return nullptr;
  }
  ChildProcess::Launch server;
  server.argv = {"Xvfb", "-displayfd", std::to_string(displayPipe[1]), "-screen", "0",
                 options.screen, "-nolisten", "tcp", "-noreset"};
  server.silenceStdout = server.silenceStderr = true;
  server.inheritFds = {displayPipe[1]};
  session->server_ = ChildProcess::Spawn(server, error);
  close(displayPipe[1]);
  if (!session->server_) {
    close(displayPipe[0]);
    error = "Xvfb is needed for this test (scripts/ensure-deps installs it): " + error;
    return nullptr;
  }
  const std::string number = ReadDisplayNumber(displayPipe[0]);
  close(displayPipe[0]);
  if (number.empty()) {
    error = "Xvfb started but did not report a display number";
    return nullptr;
  }
  session->displayName_ = ":" + number;

  if (options.windowManager) {
    ChildProcess::Launch wm;
    wm.argv = {"openbox", "--sm-disable"};
    wm.env = {{"DISPLAY", session->displayName_}};
    wm.silenceStdout = wm.silenceStderr = true;
    session->windowManager_ = ChildProcess::Spawn(wm, error);
    if (!session->windowManager_) {
      error = "openbox is needed for this test (scripts/ensure-deps installs it): " + error;
      return nullptr;
    }
    if (!WindowManagerManages(session->displayName_)) {
      error = "openbox did not take over display " + session->displayName_;
      return nullptr;
    }
  }
  return session;
}

XSession::~XSession() {
  if (windowManager_) windowManager_->Stop();
  if (server_) server_->Stop();
}

void XSession::ExportDisplay() const { setenv("DISPLAY", displayName_.c_str(), 1); }

}  // namespace zorvel::testing
