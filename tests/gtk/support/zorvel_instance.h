// The zorvel program run by an end-to-end test: a copy of the built program
// in a folder of the test's own, with a root.addr beside it naming the
// test's home page, its own drive C:, settings and message log, on the
// test's display.  Input reaches it through xdotool, as a user's would.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "x_session.h"

namespace zorvel::testing {

// The folder a run of the program keeps everything in.  Several runs may
// share one (a restart, a second instance).
struct ZorvelHome {
  std::string folder;
  std::string Program() const { return folder + "/bin/zorvel"; }
  std::string CDrive() const { return folder + "/c-drive"; }
  std::string ConfigHome() const { return folder + "/config"; }
  std::string ProfileFile() const { return ConfigHome() + "/zorvel/profile.ini"; }
  std::string MessageLog() const { return folder + "/messages.log"; }
};

// Copies the built program into `home.folder`/bin and writes root.addr with
// `homeUrl` beside it.  False with `error` set when that fails.
bool PrepareZorvelHome(const ZorvelHome& home, const std::string& homeUrl, std::string& error);

class ZorvelInstance {
 public:
  // Starts the program; empty with `error` set when it could not be started.
  static std::unique_ptr<ZorvelInstance> Start(const XSession& session, const ZorvelHome& home,
                                               std::string& error,
                                               const std::vector<std::string>& arguments = {});
  ~ZorvelInstance();

  ChildProcess& Process() { return *process_; }
  // The main window titled "<ZORVEL>", waiting for it; 0 when none came.
  Window MainWindow(std::chrono::milliseconds timeout = std::chrono::seconds(20));
  // Waits for the program to end by itself: its exit status, or -1.
  int WaitForExit(std::chrono::milliseconds timeout);

 private:
  ZorvelInstance() = default;
  std::string displayName_;
  std::unique_ptr<ChildProcess> process_;
  Window window_ = 0;
};

// The lines of the message log (one message box each), waiting until there
// are at least `count` of them.
std::vector<std::string> WaitForMessages(const ZorvelHome& home, std::size_t count,
                                         std::chrono::milliseconds timeout = std::chrono::seconds(15));

// Runs xdotool on the session's display; its exit status (0: done).
int Xdotool(const XSession& session, const std::vector<std::string>& arguments);

// The top-level window with exactly this title (UTF-8), or 0.
Window FindWindowTitled(const XSession& session, const std::string& title);
// Closes every message box ("Zorvel") by pressing Enter on it; how many.
int DismissMessageBoxes(const XSession& session);

// The window's frame position and size as the window manager placed it.
struct WindowGeometry {
  int x = 0, y = 0, width = 0, height = 0;
};
WindowGeometry GeometryOf(const XSession& session, Window window);
// The atoms of the window's _NET_WM_STATE, by name.
std::vector<std::string> NetWmState(const XSession& session, Window window);

}  // namespace zorvel::testing
