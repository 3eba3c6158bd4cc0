// Handing command lines and Alt-key sequences to the CAD window g_hwndCad.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "text/text.h"

namespace zorvel {

struct KeyMessage {
  std::uint32_t message = 0;  // kWmSysKeyDown or kWmKeyDown
  std::uintptr_t wParam = 0;  // virtual-key code
  std::int32_t lParam = 0;    // always kKeyLParamAltDown
  friend bool operator==(const KeyMessage&, const KeyMessage&) = default;
};

// "^c" at the start -> two code-3 characters; ";" -> CR; substitute -> '"'.
Text PrepareCommandText(Text text, TextView quoteSubstitute);
// Alt down, the first character as an Alt combination, the rest as keys.
// `upperText` is the argument text already upper-cased.
std::vector<KeyMessage> BuildKeyMessages(TextView upperText);
// The copy-data bytes of a prepared text: UTF-16LE code units and one zero.
std::vector<std::uint8_t> CommandLineRecordData(TextView preparedText);

// False (and nothing else happens) when g_hwndCad is 0.
bool SendCommandLine(Platform& platform, TextView quoteSubstitute, Text text);
bool SendKeySequence(Platform& platform, Text text);

}  // namespace zorvel
