// The tool's subcommands.  Each writes its report to `out` and what went
// wrong to `err`, and returns the process exit status.
#pragma once

#include <ostream>
#include <string>

#include "text/text.h"

namespace zorvel::menu_tool {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // an input file could not be read
inline constexpr int kExitUsage = 2;    // bad arguments, or a URL root.addr cannot carry

int RunExplain(TextView url, TextView quoteSubstitute, std::ostream& out);
int RunPageSettings(const std::string& file, std::ostream& out, std::ostream& err);
int RunEncodeHome(const std::string& url, std::ostream& out, std::ostream& err);
int RunDecodeHome(const std::string& file, std::ostream& out, std::ostream& err);

}  // namespace zorvel::menu_tool
