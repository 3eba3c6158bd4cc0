#include "text/text.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace zorvel {

namespace {

int Size(TextView t) { return static_cast<int>(t.size()); }

struct UpperRun {
  char16_t first;
  char16_t last;
  int delta;
  int stride;
};

constexpr UpperRun kUpperRuns[] = {
#include "text/upper_case_table.inc"
};

}  // namespace

int Find(TextView text, TextView needle, int start) {
  if (text.empty() || needle.empty() || start < 0 || start >= Size(text)) return -1;
  auto pos = text.find(needle, static_cast<size_t>(start));
  return pos == TextView::npos ? -1 : static_cast<int>(pos);
}

int Find(TextView text, char16_t c, int start) {
  return Find(text, TextView(&c, 1), start);
}

int ReverseFind(TextView text, char16_t c) {
  auto pos = text.rfind(c);
  return pos == TextView::npos ? -1 : static_cast<int>(pos);
}

Text Left(TextView text, int count) {
  count = std::clamp(count, 0, Size(text));
  return Text(text.substr(0, static_cast<size_t>(count)));
}

Text Right(TextView text, int count) {
  count = std::clamp(count, 0, Size(text));
  return Text(text.substr(text.size() - static_cast<size_t>(count)));
}

Text Mid(TextView text, int first, int count) {
  first = std::max(first, 0);
  count = std::max(count, 0);
  if (first >= Size(text)) return Text();
  return Text(text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

Text Mid(TextView text, int first) { return Mid(text, first, INT_MAX); }

bool IsWhiteSpace(char16_t c) {
  switch (c) {
    case 0x0009: case 0x000A: case 0x000B: case 0x000C: case 0x000D:
    case 0x0020: case 0x0085: case 0x00A0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

Text TrimLeft(TextView text) {
  size_t i = 0;
  while (i < text.size() && IsWhiteSpace(text[i])) ++i;
  return Text(text.substr(i));
}

Text MakeUpperAscii(TextView text) {
  Text out(text);
  for (auto& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 0x20);
  return out;
}

char16_t ToUpper(char16_t c) {
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 0x20) : c;
  // Runs are sorted by their first code unit.
  auto it = std::upper_bound(std::begin(kUpperRuns), std::end(kUpperRuns), c,
                             [](char16_t v, const UpperRun& r) { return v < r.first; });
  if (it == std::begin(kUpperRuns)) return c;
  const UpperRun& run = *std::prev(it);
  if (c > run.last || (c - run.first) % run.stride != 0) return c;
  return static_cast<char16_t>(c + run.delta);
}

Text MakeUpper(TextView text) {
  Text out(text);
  for (auto& c : out) c = ToUpper(c);
  return out;
}

Text Replace(TextView text, TextView from, TextView to) {
  if (from.empty()) return Text(text);
  Text out;
  out.reserve(text.size());
  size_t pos = 0;
  while (true) {
    size_t hit = text.find(from, pos);
    if (hit == TextView::npos) break;
    out.append(text.substr(pos, hit - pos));
    out.append(to);
    pos = hit + from.size();
  }
  out.append(text.substr(pos));
  return out;
}

int ParseLeadingInt(TextView text) {
  size_t i = 0;
  while (i < text.size() && IsWhiteSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    if (value > static_cast<int64_t>(INT_MAX) + 1) value = static_cast<int64_t>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  return static_cast<int>(std::clamp<int64_t>(value, INT_MIN, INT_MAX));
}

Text FromUtf8(std::string_view s) {
  Text out;
  out.reserve(s.size());
  size_t i = 0;
  auto bad = [&] { out.push_back(0xFFFD); ++i; };
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) { out.push_back(b); ++i; continue; }
    int len = (b >= 0xF0 && b <= 0xF4) ? 4 : (b >= 0xE0) && b < 0xF0 ? 3 : (b >= 0xC2 && b < 0xE0) ? 2 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) { bad(); continue; }
    uint32_t cp = b & (0xFF >> (len + 1));
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cb = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cb & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | (cb & 0x3F);
    }
    if (ok && ((len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp < 0xE000))) ||
               (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))))
      ok = false;
    if (!ok) { bad(); continue; }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += static_cast<size_t>(len);
  }
  return out;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string ToUtf8(TextView t) {
  std::string out;
  out.reserve(t.size());
  for (size_t i = 0; i < t.size(); ++i) {
    uint32_t cp = t[i];
    if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] < 0xE000) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (t[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp < 0xE000) {
      cp = 0xFFFD;
    }
    AppendUtf8(out, cp);
  }
  return out;
}

}  // namespace zorvel
