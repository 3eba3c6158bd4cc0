// GLib (g_convert, iconv underneath): turns the bytes of a loaded page into
// text, by the character set the server announced, else the one the page
// declares in its own <meta>, else UTF-8 when the bytes are valid UTF-8,
// else Shift_JIS (code page 932), the usual encoding of older Japanese
// menu pages.
#pragma once

#include <string>
#include <string_view>

#include "text/text.h"

namespace zorvel::gtk {

// The charset parameter of a Content-Type value ("text/html; charset=x"),
// without quotes; empty when there is none.
std::string CharsetOfContentType(std::string_view contentType);

// The charset a page declares in its first 1024 bytes: <meta charset=...>
// or <meta http-equiv="Content-Type" content="...; charset=...">; empty
// when there is none.
std::string CharsetDeclaredInPage(std::string_view bytes);

// The page's text.  `announcedCharset` is the server's (may be empty).
Text DecodePageSource(std::string_view bytes, std::string_view announcedCharset);

}  // namespace zorvel::gtk
