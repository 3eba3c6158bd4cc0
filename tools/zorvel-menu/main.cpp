// zorvel-menu: a command-line companion for menu authors.
#include <iostream>
#include <string>
#include <vector>

#include "arguments.h"
#include "subcommands.h"
#include "usage.h"

int main(int argc, char** argv) {
  using namespace zorvel::menu_tool;
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
  const ParsedArguments parsed = ParseArguments(args);
  if (!parsed.invocation) {
    std::cerr << "zorvel-menu: " << parsed.error << '\n';
    PrintUsage(std::cerr);
    return kExitUsage;
  }
  const Invocation& invocation = *parsed.invocation;
  int status = kExitOk;
  switch (invocation.subcommand) {
    case Subcommand::kHelp:
      PrintHelp(std::cout);
      break;
    case Subcommand::kVersion:
      PrintVersion(std::cout);
      break;
    case Subcommand::kExplain:
      status = RunExplain(zorvel::FromUtf8(invocation.operand), invocation.quoteSubstitute, std::cout);
      break;
    case Subcommand::kPageSettings:
      status = RunPageSettings(invocation.operand, std::cout, std::cerr);
      break;
    case Subcommand::kEncodeHome:
      status = RunEncodeHome(invocation.operand, std::cout, std::cerr);
      break;
    case Subcommand::kDecodeHome:
      status = RunDecodeHome(invocation.operand, std::cout, std::cerr);
      break;
  }
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "zorvel-menu: cannot write the output\n";
    return kExitFailure;
  }
  return status;
}
