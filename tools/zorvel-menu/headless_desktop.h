// The parts of the platform that a command-line tool does not have: it sees
// no top-level windows, keeps no per-user settings and fetches nothing from
// the network.  Each answers as the platform does when the thing asked for
// is not there, so core code handed this platform behaves as on a machine
// without a CAD window, a stored rectangle or a reachable server.
#pragma once

#include "platform/internet.h"
#include "platform/profile_store.h"
#include "platform/window_system.h"

namespace zorvel::menu_tool {

class NoWindows : public IWindowSystem {
 public:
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
};

// Every URL is one the client does not handle.
class NoInternet : public IInternet {
 public:
  std::unique_ptr<IInternetSession> OpenSession() override;
};

// Nothing stored: every value reads as its default, and writes are refused.
class NoProfileStore : public IProfileStore {
 public:
  void SetRegistryKey(TextView company, TextView application) override;
  int GetProfileInt(TextView section, TextView entry, int defaultValue) override;
  bool WriteProfileInt(TextView section, TextView entry, int value) override;
};

}  // namespace zorvel::menu_tool
