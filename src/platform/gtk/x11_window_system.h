// Xlib and the EWMH/ICCCM conventions: the other programs' top-level windows
// on an X11 display, and the delivery of copy-data records and key messages
// to the CAD window over the protocol of docs/x11-delivery-protocol.md.
//
// The backend keeps a private connection to the X server (not GDK's), so that
// waiting for an acknowledgement reads only its own events and never steals
// the user interface's.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gtk/x11_cad_protocol.h"
#include "platform/window_system.h"

namespace zorvel {

class X11WindowSystem : public IWindowSystem {
 public:
  struct Options {
    // Empty: the display named by $DISPLAY.
    std::string displayName;
    int copyDataAckTimeoutMs = x11::kCopyDataAckTimeoutMs;
  };

  X11WindowSystem();
  explicit X11WindowSystem(Options options);
  ~X11WindowSystem() override;
  X11WindowSystem(const X11WindowSystem&) = delete;
  X11WindowSystem& operator=(const X11WindowSystem&) = delete;

  // False when the display could not be opened; every operation then finds
  // no window and delivers nothing.
  bool IsConnected() const { return display_ != nullptr; }
  // The window that holds outgoing records and receives acknowledgements.
  WindowHandle SenderWindow() const { return sender_; }

  void EnumTopLevelWindows(const std::function<bool(WindowHandle)>& visit) override;
  Text GetWindowText(WindowHandle window) override;
  bool IsIconic(WindowHandle window) override;
  void RestoreWindow(WindowHandle window) override;
  void SetForegroundWindow(WindowHandle window) override;
  bool SendCopyData(WindowHandle window, std::uintptr_t dwData,
                    const std::vector<std::uint8_t>& data) override;
  bool PostKeyMessage(WindowHandle window, std::uint32_t message, std::uintptr_t wParam,
                      std::int32_t lParam) override;
  WindowHandle FindWindowByTitle(TextView title) override;

 private:
  struct Atoms {
    Atom netClientListStacking, netSupportingWmCheck, netWmName, utf8String, netWmState,
        netWmStateHidden, wmState, netActiveWindow, copyData, copyDataAck, keyMessage;
  };

  // The top-level client windows, top of the stacking order first.
  std::vector<Window> TopLevelWindows();
  bool WindowManagerRunning();
  Text FullTitle(Window window);
  void SendActivateRequest(Window window);
  bool WaitForAck(Window receiver, std::uint32_t serial);

  Options options_;
  Display* display_ = nullptr;
  Window root_ = 0;
  Window sender_ = 0;
  Atoms atoms_{};
  std::uint32_t lastSerial_ = 0;
};

}  // namespace zorvel
