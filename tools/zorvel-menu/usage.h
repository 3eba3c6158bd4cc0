// The tool's help, version and short usage texts.
#pragma once

#include <ostream>

namespace zorvel::menu_tool {

void PrintHelp(std::ostream& out);
void PrintVersion(std::ostream& out);
// The short form shown with a refused command line.
void PrintUsage(std::ostream& out);

}  // namespace zorvel::menu_tool
