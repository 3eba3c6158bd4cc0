#include "headless_desktop.h"

namespace zorvel::menu_tool {
namespace {

class NoInternetSession : public IInternetSession {
 public:
  OpenUrlResult OpenUrl(TextView /*url*/) override {
    OpenUrlResult result;
    result.outcome = OpenUrlResult::Outcome::kNoStream;
    return result;
  }
};

}  // namespace

void NoWindows::EnumTopLevelWindows(const std::function<bool(WindowHandle)>& /*visit*/) {}
Text NoWindows::GetWindowText(WindowHandle /*window*/) { return Text(); }
bool NoWindows::IsIconic(WindowHandle /*window*/) { return false; }
void NoWindows::RestoreWindow(WindowHandle /*window*/) {}
void NoWindows::SetForegroundWindow(WindowHandle /*window*/) {}
bool NoWindows::SendCopyData(WindowHandle /*window*/, std::uintptr_t /*dwData*/,
                             const std::vector<std::uint8_t>& /*data*/) {
  return false;
}
bool NoWindows::PostKeyMessage(WindowHandle /*window*/, std::uint32_t /*message*/,
                               std::uintptr_t /*wParam*/, std::int32_t /*lParam*/) {
  return false;
}
WindowHandle NoWindows::FindWindowByTitle(TextView /*title*/) { return 0; }

std::unique_ptr<IInternetSession> NoInternet::OpenSession() {
  return std::make_unique<NoInternetSession>();
}

void NoProfileStore::SetRegistryKey(TextView /*company*/, TextView /*application*/) {}
int NoProfileStore::GetProfileInt(TextView /*section*/, TextView /*entry*/, int defaultValue) {
  return defaultValue;
}
bool NoProfileStore::WriteProfileInt(TextView /*section*/, TextView /*entry*/, int /*value*/) {
  return false;
}

}  // namespace zorvel::menu_tool
