#include "arguments.h"

#include <string_view>

namespace zorvel::menu_tool {
namespace {

struct SubcommandName {
  std::string_view name;
  Subcommand subcommand;
};

constexpr SubcommandName kSubcommands[] = {
    {"explain", Subcommand::kExplain},
    {"page-settings", Subcommand::kPageSettings},
    {"encode-home", Subcommand::kEncodeHome},
    {"decode-home", Subcommand::kDecodeHome},
};

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

ParsedArguments Refuse(std::string error) { return ParsedArguments{std::nullopt, std::move(error)}; }

// The program holds the substitute as one UTF-16 code unit, so the tool
// takes nothing else.
bool SetQuote(Invocation& invocation, std::string_view value, std::string& error) {
  Text quote = FromUtf8(value);
  if (quote.size() != 1) {
    error = "--quote takes exactly one character (one UTF-16 code unit), got '" +
            std::string(value) + "'";
    return false;
  }
  invocation.quoteSubstitute = std::move(quote);
  return true;
}

}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& args) {
  if (args.empty()) return Refuse("no command given");
  const std::string& first = args[0];
  if (IsHelp(first)) return ParsedArguments{Invocation{Subcommand::kHelp, {}, u"&"}, {}};
  if (first == "--version") return ParsedArguments{Invocation{Subcommand::kVersion, {}, u"&"}, {}};

  Invocation invocation;
  bool known = false;
  for (const auto& entry : kSubcommands) {
    if (first == entry.name) {
      invocation.subcommand = entry.subcommand;
      known = true;
    }
  }
  if (!known) return Refuse("unknown command '" + first + "'");

  const bool takesQuote = invocation.subcommand == Subcommand::kExplain;
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
    } else if (IsHelp(arg)) {
      return ParsedArguments{Invocation{Subcommand::kHelp, {}, u"&"}, {}};
    } else if (takesQuote && arg == "--quote") {
      if (i + 1 >= args.size()) return Refuse("--quote needs a character");
      std::string error;
      if (!SetQuote(invocation, args[++i], error)) return Refuse(error);
    } else if (takesQuote && arg.rfind("--quote=", 0) == 0) {
      std::string error;
      if (!SetQuote(invocation, std::string_view(arg).substr(8), error)) return Refuse(error);
    } else {
      return Refuse("unknown option '" + arg + "' for " + first);
    }
  }

  const char* operandName =
      (invocation.subcommand == Subcommand::kExplain || invocation.subcommand == Subcommand::kEncodeHome)
          ? "URL"
          : "FILE";
  if (operands.empty()) return Refuse(first + " needs a " + operandName);
  if (operands.size() > 1) return Refuse(first + " takes one " + operandName + ", got " +
                                         std::to_string(operands.size()));
  invocation.operand = operands[0];
  return ParsedArguments{std::move(invocation), {}};
}

}  // namespace zorvel::menu_tool
