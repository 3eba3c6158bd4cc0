// POSIX, Xlib and xdotool: starting the zorvel program for a test, finding
// its windows and giving it input.
#include "zorvel_instance.h"

#include <X11/Xatom.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace zorvel::testing {
namespace {

std::string BuiltProgram() { return std::string(ZORVEL_BINARY_DIR) + "/src/platform/gtk/zorvel"; }
std::string MenuTool() { return std::string(ZORVEL_BINARY_DIR) + "/tools/zorvel-menu"; }

// Runs a program to its end; its exit status, its standard output in `out`.
int RunToEnd(const ChildProcess::Launch& launch, std::string* out, std::string& error) {
  auto child = ChildProcess::Spawn(launch, error);
  if (!child) return -1;
  if (out != nullptr) {
    while (auto line = child->ReadLine(std::chrono::seconds(10))) *out += *line + "\n";
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (child->Running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const int status = child->Stop(std::chrono::milliseconds(100));
  return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// A connection of the test's own for looking at windows that may vanish
// at any moment (a message box being closed): errors are ignored while it
// is open, instead of ending the test program.
class XConnection {
 public:
  explicit XConnection(const std::string& displayName)
      : display_(XOpenDisplay(displayName.c_str())), previous_(XSetErrorHandler(IgnoreXError)) {}
  explicit XConnection(const XSession& session) : XConnection(session.DisplayName()) {}
  ~XConnection() {
    if (display_ != nullptr) {
      XSync(display_, False);
      XCloseDisplay(display_);
    }
    XSetErrorHandler(previous_);
  }
  XConnection(const XConnection&) = delete;
  XConnection& operator=(const XConnection&) = delete;
  Display* get() const { return display_; }

 private:
  Display* display_;
  XErrorHandler previous_;
};

std::string TitleOf(Display* display, Window window) {
  const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    title.assign(reinterpret_cast<char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  return title;
}

std::vector<Window> ClientWindows(Display* display) {
  const Atom list = XInternAtom(display, "_NET_CLIENT_LIST", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<Window> windows;
  if (XGetWindowProperty(display, DefaultRootWindow(display), list, 0, 4096, False, XA_WINDOW,
                         &type, &format, &count, &after, &data) == Success &&
      data != nullptr) {
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    windows.assign(values, values + count);
  }
  if (data != nullptr) XFree(data);
  return windows;
}

}  // namespace

bool PrepareZorvelHome(const ZorvelHome& home, const std::string& homeUrl, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(home.folder + "/bin", ec);
  std::filesystem::create_directories(home.CDrive(), ec);
  std::filesystem::copy_file(BuiltProgram(), home.Program(),
                             std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) {
    error = "cannot copy " + BuiltProgram() + ": " + ec.message();
    return false;
  }
  ChildProcess::Launch launch;
  launch.argv = {MenuTool(), "encode-home", homeUrl};
  launch.captureStdout = true;
  std::string line;
  if (RunToEnd(launch, &line, error) != 0 || line.empty()) {
    if (error.empty()) error = "zorvel-menu encode-home failed for " + homeUrl;
    return false;
  }
  std::ofstream(home.folder + "/bin/root.addr") << line;
  return true;
}

std::unique_ptr<ZorvelInstance> ZorvelInstance::Start(const XSession& session,
                                                      const ZorvelHome& home, std::string& error,
                                                      const std::vector<std::string>& arguments) {
  ChildProcess::Launch launch;
  launch.argv = {home.Program()};
  launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
  launch.env = {{"DISPLAY", session.DisplayName()},
                {"ZORVEL_C_DRIVE", home.CDrive()},
                {"XDG_CONFIG_HOME", home.ConfigHome()},
                {"XDG_DATA_HOME", home.folder + "/data"},
                {"XDG_CACHE_HOME", home.folder + "/cache"},
                {"ZORVEL_MESSAGE_LOG", home.MessageLog()},
                // No accessibility bus in the test session.
                {"NO_AT_BRIDGE", "1"},
                // GTK's own texts (dialog titles) in English.
                {"LC_ALL", "C.UTF-8"}};
  launch.silenceStderr = true;
  std::unique_ptr<ZorvelInstance> instance(new ZorvelInstance());
  instance->displayName_ = session.DisplayName();
  instance->process_ = ChildProcess::Spawn(launch, error);
  if (!instance->process_) return nullptr;
  return instance;
}

ZorvelInstance::~ZorvelInstance() {
  if (process_) process_->Stop();
}

Window ZorvelInstance::MainWindow(std::chrono::milliseconds timeout) {
  if (window_ != 0) return window_;
  XConnection x(displayName_);
  Display* display = x.get();
  if (display == nullptr) return 0;
  WaitUntil(
      [&] {
        for (Window w : ClientWindows(display)) {
          if (TitleOf(display, w) == "<ZORVEL>") {
            window_ = w;
            return true;
          }
        }
        return false;
      },
      timeout);
  return window_;
}

int ZorvelInstance::WaitForExit(std::chrono::milliseconds timeout) {
  WaitUntil([&] { return !process_->Running(); }, timeout);
  if (process_->Running()) return -1;
  const int status = process_->Stop(std::chrono::milliseconds(10));
  return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> WaitForMessages(const ZorvelHome& home, std::size_t count,
                                         std::chrono::milliseconds timeout) {
  std::vector<std::string> lines;
  WaitUntil(
      [&] {
        lines.clear();
        std::ifstream in(home.MessageLog());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines.size() >= count;
      },
      timeout);
  return lines;
}

int Xdotool(const XSession& session, const std::vector<std::string>& arguments) {
  ChildProcess::Launch launch;
  launch.argv = {"xdotool"};
  launch.argv.insert(launch.argv.end(), arguments.begin(), arguments.end());
  launch.env = {{"DISPLAY", session.DisplayName()}};
  std::string error;
  return RunToEnd(launch, nullptr, error);
}

Window FindWindowTitled(const XSession& session, const std::string& title) {
  XConnection x(session);
  if (x.get() == nullptr) return 0;
  for (Window w : ClientWindows(x.get())) {
    if (TitleOf(x.get(), w) == title) return w;
  }
  return 0;
}

int DismissMessageBoxes(const XSession& session) {
  int dismissed = 0;
  for (int i = 0; i < 5; ++i) {
    Window box = 0;
    WaitUntil([&] { return (box = FindWindowTitled(session, "Zorvel")) != 0; },
              std::chrono::milliseconds(dismissed == 0 ? 5000 : 800));
    if (box == 0) break;
    // A real key press: GTK leaves keys sent to a window by XSendEvent alone.
    Xdotool(session, {"windowactivate", "--sync", std::to_string(box)});
    Xdotool(session, {"key", "Return"});
    if (!WaitUntil([&] { return FindWindowTitled(session, "Zorvel") != box; })) break;
    ++dismissed;
  }
  return dismissed;
}

WindowGeometry GeometryOf(const XSession& session, Window window) {
  XConnection x(session);
  WindowGeometry g;
  if (x.get() == nullptr) return g;
  Window root = 0, child = 0;
  int localX = 0, localY = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  XGetGeometry(x.get(), window, &root, &localX, &localY, &width, &height, &border, &depth);
  XTranslateCoordinates(x.get(), window, root, 0, 0, &g.x, &g.y, &child);
  g.width = static_cast<int>(width);
  g.height = static_cast<int>(height);
  return g;
}

std::vector<std::string> NetWmState(const XSession& session, Window window) {
  XConnection x(session);
  std::vector<std::string> names;
  if (x.get() == nullptr) return names;
  const Atom state = XInternAtom(x.get(), "_NET_WM_STATE", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(x.get(), window, state, 0, 64, False, XA_ATOM, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr) {
    const auto* atoms = reinterpret_cast<const unsigned long*>(data);
    for (unsigned long i = 0; i < count; ++i) {
      char* name = XGetAtomName(x.get(), atoms[i]);
      if (name != nullptr) {
        names.emplace_back(name);
        XFree(name);
      }
    }
  }
  if (data != nullptr) XFree(data);
  return names;
}

}  // namespace zorvel::testing
