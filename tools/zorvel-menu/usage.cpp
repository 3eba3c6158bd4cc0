#include "usage.h"

#include "res/build_settings.h"

namespace zorvel::menu_tool {

namespace {

constexpr char kSynopsis[] =
    "usage: zorvel-menu explain [--quote C] URL\n"
    "       zorvel-menu page-settings FILE\n"
    "       zorvel-menu encode-home URL\n"
    "       zorvel-menu decode-home FILE\n"
    "       zorvel-menu --help | --version\n";

constexpr char kHelp[] =
    "\n"
    "Checks the command links, page settings and root.addr lines of a Zorvel\n"
    "menu the way the program itself reads them.  Arguments, files and output\n"
    "are UTF-8.\n"
    "\n"
    "explain [--quote C] URL\n"
    "    Parses URL as the program does before a navigation (percent escapes\n"
    "    decoded first) and prints one JSON object:\n"
    "      {\"commandLink\": bool, \"commands\": [...]}\n"
    "    commandLink is true when the program would cancel the navigation.\n"
    "    Each command, in marker order, is an object with the strings\n"
    "    \"keyword\", \"arguments\", \"first\" and \"second\".  SENDMSGC and\n"
    "    SENDMSGS add \"prepared\": the text sent to the CAD window, as an array\n"
    "    of UTF-16 code unit numbers (no terminating zero).  SENDMSGM adds\n"
    "    \"keys\": the key messages posted, as [message, wParam, lParam] numbers.\n"
    "    --quote C  the character that stands for a double quote (default &),\n"
    "               as a menu page's W-COUTE= setting would set it; exactly one\n"
    "               UTF-16 code unit.\n"
    "\n"
    "page-settings FILE\n"
    "    Reads FILE as the source of a menu page and prints one JSON object:\n"
    "      {\"examined\": bool, \"blockFound\": bool, \"quoteSubstitute\": string,\n"
    "       \"topMost\": bool}\n"
    "    examined is false when the source has 200 characters (UTF-16 code\n"
    "    units) or fewer: the program does not examine such a page and waits\n"
    "    for the next one.\n"
    "    blockFound tells whether a <!--ZORVEL ... /ZORVEL--> block was\n"
    "    recognised.  quoteSubstitute and topMost are the values the program\n"
    "    holds after this page, its defaults (& and false) included.\n"
    "    A UTF-8 byte-order mark at the start of FILE is not counted.\n"
    "\n"
    "encode-home URL\n"
    "    Prints one line of root.addr that makes URL the home address.  URL\n"
    "    must begin with http:// or https://, use only A-Z a-z 0-9 and\n"
    "    ! % - . / : = @ _ ~ after the scheme (percent-encode anything else),\n"
    "    have at least 10 characters and be short enough for the line's\n"
    "    length field.\n"
    "\n"
    "decode-home FILE\n"
    "    Prints the home address the program takes when FILE is its\n"
    "    root.addr, the default addresses included (a file that cannot be\n"
    "    opened gives the http default, and a note on standard error).\n"
    "\n"
    "--help     this text.\n"
    "--version  the version.\n"
    "--         ends the options; a following argument is the URL or FILE.\n"
    "\n"
    "JSON strings escape control characters and unpaired surrogates as\n"
    "\\uXXXX (lower-case hexadecimal).\n"
    "\n"
    "Exit status: 0 done; 1 FILE could not be read (page-settings) or the\n"
    "output could not be written; 2 bad arguments, or a URL that root.addr\n"
    "cannot carry (encode-home).\n";

}  // namespace

void PrintHelp(std::ostream& out) { out << kSynopsis << kHelp; }

void PrintVersion(std::ostream& out) { out << "zorvel-menu " << build::kVersion << '\n'; }

void PrintUsage(std::ostream& out) {
  out << kSynopsis << "Try 'zorvel-menu --help' for more information.\n";
}

}  // namespace zorvel::menu_tool
