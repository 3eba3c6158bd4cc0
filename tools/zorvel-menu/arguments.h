// The tool's command line: which subcommand, with which operand and options.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "text/text.h"

namespace zorvel::menu_tool {

enum class Subcommand { kHelp, kVersion, kExplain, kPageSettings, kEncodeHome, kDecodeHome };

struct Invocation {
  Subcommand subcommand = Subcommand::kHelp;
  // The URL or file name, as given (bytes of the command line).
  std::string operand;
  // explain: the character that stands for a double quote in command lines.
  Text quoteSubstitute = u"&";
};

struct ParsedArguments {
  std::optional<Invocation> invocation;
  std::string error;  // why the arguments were refused, when no invocation
};

// `args` are the arguments after the program name.
ParsedArguments ParseArguments(const std::vector<std::string>& args);

}  // namespace zorvel::menu_tool
