// Plain C++ and the text helpers of the core: turning received records and
// key messages into JSON lines.
#include "probe_messages.h"

#include <cstdio>

#include "text/text.h"

namespace zorvel::probe {

namespace {

std::string Hex(std::uint64_t value) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "0x%llx", static_cast<unsigned long long>(value));
  return buffer;
}

}  // namespace

std::string KeyMessageName(std::uint32_t message) {
  switch (message) {
    case 0x0100: return "WM_KEYDOWN";
    case 0x0101: return "WM_KEYUP";
    case 0x0104: return "WM_SYSKEYDOWN";
    case 0x0105: return "WM_SYSKEYUP";
    default: return Hex(message);
  }
}

JsonLine DescribeCopyData(double ms, std::uint64_t sender, const x11::CopyDataRecord& record) {
  Text text;
  bool zeroTerminated = false;
  for (std::size_t i = 0; i + 1 < record.data.size(); i += 2) {
    const char16_t unit = static_cast<char16_t>(record.data[i] | (record.data[i + 1] << 8));
    if (unit == 0) {
      zeroTerminated = true;
      break;
    }
    text.push_back(unit);
  }
  JsonLine line;
  line.Add("event", "copydata")
      .AddMilliseconds("t_ms", ms)
      .Add("serial", std::uint64_t{record.serial})
      .Add("sender", Hex(sender))
      .Add("dwData", record.dwData)
      .Add("cbData", std::uint64_t{record.data.size()})
      .Add("text", ToUtf8(text))
      .Add("zero_terminated", zeroTerminated)
      .AddHex("bytes", record.data);
  return line;
}

JsonLine DescribeKeyMessage(double ms, std::uint32_t message, std::uint32_t wParam,
                            std::uint32_t lParam, std::uint32_t sentMs) {
  JsonLine line;
  line.Add("event", "key")
      .AddMilliseconds("t_ms", ms)
      .Add("message", std::uint64_t{message})
      .Add("name", KeyMessageName(message))
      .Add("wParam", std::uint64_t{wParam})
      .Add("lParam", std::uint64_t{lParam})
      .Add("lParam_hex", Hex(lParam))
      .Add("sent_ms", std::uint64_t{sentMs});
  return line;
}

}  // namespace zorvel::probe
