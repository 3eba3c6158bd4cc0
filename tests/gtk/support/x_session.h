// Xvfb and openbox: a private X display for end-to-end tests, on a display
// number the server picks itself (so tests may run side by side), with or
// without a window manager.  A missing Xvfb or openbox is an error for the
// caller to fail on, never a reason to skip.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "child_process.h"

namespace zorvel::testing {

class XSession {
 public:
  struct Options {
    bool windowManager = true;
    std::string screen = "1280x1024x24";
  };

  // Empty with `error` set when the display or the window manager did not
  // come up.
  static std::unique_ptr<XSession> Start(const Options& options, std::string& error);
  ~XSession();  // stops the window manager, then the server

  const std::string& DisplayName() const { return displayName_; }  // ":N"
  bool HasWindowManager() const { return windowManager_ != nullptr; }
  // Sets DISPLAY for this process, for code that opens "the" display (GTK).
  void ExportDisplay() const;

 private:
  XSession() = default;
  std::unique_ptr<ChildProcess> server_;
  std::unique_ptr<ChildProcess> windowManager_;
  std::string displayName_;
};

// Polls `condition` every 10 ms until it holds or `timeout` passes; true when
// it held.  X servers and window managers act asynchronously.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(5));

}  // namespace zorvel::testing
