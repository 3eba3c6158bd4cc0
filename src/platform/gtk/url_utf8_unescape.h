// Plain C++: undoes the UTF-8 percent escapes that the web engine puts into
// a navigated URL for characters beyond ASCII, so that a command link
// reaches the runner with the characters the page author wrote.
#pragma once

#include <string>
#include <string_view>

namespace zorvel::gtk {

// Replaces every run of escapes "%XX" (bytes 0x80 and above) that forms
// well-formed UTF-8 by the bytes themselves.  Escapes of ASCII bytes, and
// escape runs that are not well-formed UTF-8 (for example bytes of a page in
// another encoding), stay as they are: the command link decoder deals with
// those.  Input and output are UTF-8.
std::string UnescapeUtf8PercentEscapes(std::string_view url);

}  // namespace zorvel::gtk
