#include "cadlink/command_delivery.h"

#include "app/app_state.h"

namespace zorvel {
namespace {

// The dwData that marks a copy-data record as a command line for the CAD
// application.
constexpr std::uintptr_t kCommandLineRecordTag = 1;
// Pause between posted key messages, so the CAD application's menus can
// open before the next key arrives.
constexpr int kKeyPauseMilliseconds = 10;

constexpr char16_t kCancelChar = 3;  // what Ctrl+C produces
constexpr char16_t kCarriageReturn = 13;

// A minimised CAD window would not show what it receives.
void RestoreIfMinimised(IWindowSystem& windows, WindowHandle cad) {
  if (windows.IsIconic(cad)) windows.RestoreWindow(cad);
}

}  // namespace

Text PrepareCommandText(Text text, TextView quoteSubstitute) {
  // Only the very beginning counts as the cancel prefix, in either case.
  if (text.size() >= 2 && text[0] == u'^' && (text[1] == u'c' || text[1] == u'C')) {
    text[0] = kCancelChar;
    text[1] = kCancelChar;
  }
  for (auto& c : text)
    if (c == u';') c = kCarriageReturn;
  // After the semicolons, so a ";" never turns into a quote whatever the
  // substitute is.  An empty substitute replaces nothing.
  return Replace(text, quoteSubstitute, u"\"");
}

std::vector<KeyMessage> BuildKeyMessages(TextView upperText) {
  std::vector<KeyMessage> messages;
  messages.reserve(upperText.size() + 2);
  messages.push_back({kWmSysKeyDown, kVkMenu, kKeyLParamAltDown});
  // An empty text presses the key of its terminating zero.
  const char16_t first = upperText.empty() ? char16_t{0} : upperText[0];
  messages.push_back({kWmSysKeyDown, first, kKeyLParamAltDown});
  // Code units serve as virtual-key codes unchanged: letters and digits
  // coincide with their keys.
  for (std::size_t i = 1; i < upperText.size(); ++i)
    messages.push_back({kWmKeyDown, upperText[i], kKeyLParamAltDown});
  return messages;
}

std::vector<std::uint8_t> CommandLineRecordData(TextView preparedText) {
  std::vector<std::uint8_t> data;
  data.reserve((preparedText.size() + 1) * 2);
  // UTF-16 little-endian, whatever the host's byte order.
  for (char16_t c : preparedText) {
    data.push_back(static_cast<std::uint8_t>(c & 0xFF));
    data.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  data.push_back(0);
  data.push_back(0);
  return data;
}

bool SendCommandLine(Platform& platform, TextView quoteSubstitute, Text text) {
  const WindowHandle cad = g_hwndCad;
  if (cad == 0) return false;
  IWindowSystem& windows = platform.windows;
  RestoreIfMinimised(windows, cad);
  const std::vector<std::uint8_t> data =
      CommandLineRecordData(PrepareCommandText(std::move(text), quoteSubstitute));
  windows.SetForegroundWindow(cad);
  // Whether the CAD application took it is not reported to anyone.
  windows.SendCopyData(cad, kCommandLineRecordTag, data);
  return true;
}

bool SendKeySequence(Platform& platform, Text text) {
  const WindowHandle cad = g_hwndCad;
  if (cad == 0) return false;
  IWindowSystem& windows = platform.windows;
  RestoreIfMinimised(windows, cad);
  const std::vector<KeyMessage> messages = BuildKeyMessages(MakeUpper(text));
  windows.SetForegroundWindow(cad);
  for (std::size_t i = 0; i < messages.size(); ++i) {
    if (i > 0) platform.system.Sleep(kKeyPauseMilliseconds);
    windows.PostKeyMessage(cad, messages[i].message, messages[i].wParam, messages[i].lParam);
  }
  return true;
}

}  // namespace zorvel
