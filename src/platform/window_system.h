// Other programs' top-level windows: what the CAD link needs to find the CAD
// window and hand it command lines and key messages.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/types.h"
#include "text/text.h"

namespace zorvel {

class IWindowSystem {
 public:
  virtual ~IWindowSystem() = default;

  // Calls `visit` once for each top-level window, from the top of the
  // stacking order down, until it returns false or the windows run out.
  virtual void EnumTopLevelWindows(const std::function<bool(WindowHandle)>& visit) = 0;
  // The window's title, cut to its first 299 code units; empty when it has
  // none or the window is gone.
  virtual Text GetWindowText(WindowHandle window) = 0;
  virtual bool IsIconic(WindowHandle window) = 0;
  // Brings a minimised window back to its former size and place.
  virtual void RestoreWindow(WindowHandle window) = 0;
  virtual void SetForegroundWindow(WindowHandle window) = 0;
  // Delivers one copy-data record (dwData and the data bytes) and returns
  // once the receiver has taken it, or has failed to within the backend's
  // bounded wait.  True when it was taken.
  virtual bool SendCopyData(WindowHandle window, std::uintptr_t dwData,
                            const std::vector<std::uint8_t>& data) = 0;
  // Queues one key message for the window and returns at once.
  virtual bool PostKeyMessage(WindowHandle window, std::uint32_t message,
                              std::uintptr_t wParam, std::int32_t lParam) = 0;
  // A top-level window whose title equals `title` exactly, or 0.
  virtual WindowHandle FindWindowByTitle(TextView title) = 0;
};

}  // namespace zorvel
