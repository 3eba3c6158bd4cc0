// Plain C++: UTF-8 percent escapes of navigated URLs turned back into
// characters (see url_utf8_unescape.h).
#include "platform/gtk/url_utf8_unescape.h"

#include <cstddef>
#include <cstdint>

namespace zorvel::gtk {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The byte of an escape "%XX" at `pos`, or -1 when there is none.
int EscapedByte(std::string_view s, std::size_t pos) {
  if (pos + 3 > s.size() || s[pos] != '%') return -1;
  const int high = HexValue(s[pos + 1]);
  const int low = HexValue(s[pos + 2]);
  if (high < 0 || low < 0) return -1;
  return high * 16 + low;
}

// How many bytes the UTF-8 sequence that starts with `lead` has, or 0 when
// `lead` cannot start one.
int SequenceLength(int lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// Whether the bytes form one well-formed UTF-8 sequence (no overlong forms,
// no surrogates, nothing above U+10FFFF).
bool WellFormed(const std::uint8_t* b, int length) {
  for (int i = 1; i < length; ++i) {
    if ((b[i] & 0xC0) != 0x80) return false;
  }
  if (length == 3) {
    if (b[0] == 0xE0 && b[1] < 0xA0) return false;
    if (b[0] == 0xED && b[1] > 0x9F) return false;
  }
  if (length == 4) {
    if (b[0] == 0xF0 && b[1] < 0x90) return false;
    if (b[0] == 0xF4 && b[1] > 0x8F) return false;
  }
  return true;
}

}  // namespace

std::string UnescapeUtf8PercentEscapes(std::string_view url) {
  std::string out;
  out.reserve(url.size());
  std::size_t i = 0;
  while (i < url.size()) {
    const int lead = EscapedByte(url, i);
    const int length = lead >= 0x80 ? SequenceLength(lead) : 0;
    if (length > 0) {
      std::uint8_t bytes[4] = {static_cast<std::uint8_t>(lead), 0, 0, 0};
      bool complete = true;
      for (int k = 1; k < length; ++k) {
        const int next = EscapedByte(url, i + 3 * static_cast<std::size_t>(k));
        if (next < 0) {
          complete = false;
          break;
        }
        bytes[k] = static_cast<std::uint8_t>(next);
      }
      if (complete && WellFormed(bytes, length)) {
        out.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
        i += 3 * static_cast<std::size_t>(length);
        continue;
      }
    }
    out.push_back(url[i]);
    ++i;
  }
  return out;
}

}  // namespace zorvel::gtk
