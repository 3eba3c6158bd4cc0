// Xlib and the EWMH/ICCCM conventions: the other programs' top-level windows
// on an X11 display, and the delivery of copy-data records and key messages
// to the CAD window over the protocol of docs/x11-delivery-protocol.md.
//
// The backend keeps a private connection to the X server (not GDK's), so that
// waiting for an acknowledgement reads only its own events and never steals
// the user interface's.  Xlib stays out of this header: its macros (None,
// Status, IsViewable, ...) would leak into every file that includes it.
#pragma once

#include <cstdint>
#include <memory>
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
  bool IsConnected() const { return x_ != nullptr; }
  // The window that holds outgoing records and receives acknowledgements.
  WindowHandle SenderWindow() const;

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
  struct Connection;  // the display, its root, the sender window, the atoms

  // The top-level client windows, top of the stacking order first.
  std::vector<WindowHandle> TopLevelWindows();
  bool WindowManagerRunning();
  Text FullTitle(WindowHandle window);
  void SendActivateRequest(WindowHandle window);
  bool WaitForAck(WindowHandle receiver, std::uint32_t serial);

  Options options_;
  std::unique_ptr<Connection> x_;
  std::uint32_t lastSerial_ = 0;
};

}  // namespace zorvel
