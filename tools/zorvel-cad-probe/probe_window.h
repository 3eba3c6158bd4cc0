// Xlib: the probe's window, which stands in for a CAD program's main window,
// and its event loop, which receives the CAD link's records and key messages.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <string>

#include "json_line.h"

namespace zorvel::probe {

struct ProbeOptions {
  std::string title;        // UTF-8
  std::string displayName;  // empty: $DISPLAY
  bool iconic = false;      // ask to start minimised
};

class ProbeWindow {
 public:
  using Emit = std::function<void(const JsonLine&)>;
  using Clock = std::function<double()>;  // milliseconds since the probe started

  ProbeWindow() = default;
  ~ProbeWindow();
  ProbeWindow(const ProbeWindow&) = delete;
  ProbeWindow& operator=(const ProbeWindow&) = delete;

  // Connects and creates the window (not yet mapped); false with `error` set.
  bool Open(const ProbeOptions& options, std::string& error);
  // Maps the window, emits the ready line once it is mapped, then one line
  // per record or key message, until the window is closed or `stopFd`
  // becomes readable.  Returns the exit status.
  int Run(int stopFd, const Emit& emit, const Clock& now);

 private:
  void TakeRecord(const XClientMessageEvent& message, const Emit& emit, const Clock& now);
  void Acknowledge(Window sender, unsigned long serial);
  void Draw();

  ProbeOptions options_;
  Display* display_ = nullptr;
  Window window_ = 0;
  Atom copyData_ = None, copyDataAck_ = None, keyMessage_ = None, wmProtocols_ = None,
       wmDeleteWindow_ = None;
  int records_ = 0;
  int keys_ = 0;
};

}  // namespace zorvel::probe
