// Plain C++: a command line split into words the way a Windows program's
// runtime splits its own command line, so that a menu's WINEXEC text starts
// the same program with the same arguments here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorvel::gtk {

// Blanks (space, tab) separate words; double quotes group blanks into a word
// and are removed.  The first word, the program, takes every character up to
// a blank outside quotes as it is.  In the later words backslashes are
// literal except before a double quote: 2n backslashes and a quote give n
// backslashes and a quote that groups, 2n+1 give n backslashes and a literal
// quote; "" inside quotes is a literal quote.  Nothing else is special: no
// single quotes, comments, variables or operators.  Empty when there is no
// program.
std::vector<std::string> SplitWindowsCommandLine(std::string_view commandLine);

}  // namespace zorvel::gtk
