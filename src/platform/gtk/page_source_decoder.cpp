// GLib (g_convert, iconv underneath): a loaded page's bytes decoded by its
// character set (see page_source_decoder.h).
#include "platform/gtk/page_source_decoder.h"

#include <glib.h>

#include <algorithm>
#include <cctype>

namespace zorvel::gtk {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The value after "charset=" at `pos` in `s`: up to a quote, blank, ';',
// '>' or '/' that ends it.
std::string CharsetValueAt(std::string_view s, std::size_t pos) {
  while (pos < s.size() && (s[pos] == ' ' || s[pos] == '"' || s[pos] == '\'')) ++pos;
  std::size_t end = pos;
  while (end < s.size()) {
    const char c = s[end];
    if (c == '"' || c == '\'' || c == ' ' || c == ';' || c == '>' || c == '/' || c == '\t' ||
        c == '\r' || c == '\n') {
      break;
    }
    ++end;
  }
  return std::string(s.substr(pos, end - pos));
}

// Names the converter knows for what pages call Shift_JIS: code page 932
// is the superset that Windows pages are really written in.
std::string ConverterName(std::string_view charset) {
  const std::string lower = Lower(charset);
  if (lower == "shift_jis" || lower == "shift-jis" || lower == "sjis" || lower == "x-sjis" ||
      lower == "windows-31j" || lower == "cp932" || lower == "ms932") {
    return "CP932";
  }
  return std::string(charset);
}

bool Convert(std::string_view bytes, const std::string& charset, std::string& utf8) {
  gsize written = 0;
  GError* error = nullptr;
  gchar* converted = g_convert(bytes.data(), static_cast<gssize>(bytes.size()), "UTF-8",
                               charset.c_str(), nullptr, &written, &error);
  if (converted == nullptr) {
    g_clear_error(&error);
    return false;
  }
  utf8.assign(converted, written);
  g_free(converted);
  return true;
}

}  // namespace

std::string CharsetOfContentType(std::string_view contentType) {
  const std::string lower = Lower(contentType);
  const std::size_t at = lower.find("charset=");
  if (at == std::string::npos) return {};
  return CharsetValueAt(contentType, at + 8);
}

std::string CharsetDeclaredInPage(std::string_view bytes) {
  const std::string head = Lower(bytes.substr(0, std::min<std::size_t>(bytes.size(), 1024)));
  std::size_t meta = head.find("<meta");
  while (meta != std::string::npos) {
    const std::size_t close = head.find('>', meta);
    const std::string_view tag(head.data() + meta,
                               (close == std::string::npos ? head.size() : close) - meta);
    const std::size_t at = tag.find("charset=");
    if (at != std::string_view::npos) return CharsetValueAt(bytes.substr(meta), at + 8);
    meta = head.find("<meta", meta + 5);
  }
  return {};
}

Text DecodePageSource(std::string_view bytes, std::string_view announcedCharset) {
  // A byte-order mark decides before anything else, as browsers do.
  if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
      static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF) {
    return FromUtf8(bytes.substr(3));
  }
  std::string charset(announcedCharset);
  if (charset.empty()) charset = CharsetDeclaredInPage(bytes);
  const std::string lower = Lower(charset);
  if (lower == "utf-8" || lower == "utf8") return FromUtf8(bytes);
  std::string utf8;
  if (!charset.empty() && Convert(bytes, ConverterName(charset), utf8)) return FromUtf8(utf8);
  // No usable declaration: valid UTF-8 is taken as such, anything else as
  // Shift_JIS.
  if (g_utf8_validate(bytes.data(), static_cast<gssize>(bytes.size()), nullptr)) {
    return FromUtf8(bytes);
  }
  if (Convert(bytes, "CP932", utf8)) return FromUtf8(utf8);
  return FromUtf8(bytes);
}

}  // namespace zorvel::gtk
