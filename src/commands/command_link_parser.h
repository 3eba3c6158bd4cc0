// Recognising command links among navigations and reading their commands.
#pragma once

#include <vector>

#include "text/text.h"

namespace zorvel {

struct LinkCommand {
  Text strKeyword;    // one of the seven keywords, upper case
  Text strArguments;  // the argument text
  Text strFirst;      // first parameter of the two-parameter keywords
  Text strSecond;     // second parameter of the two-parameter keywords
  friend bool operator==(const LinkCommand&, const LinkCommand&) = default;
};

struct ParsedCommandLink {
  bool bCommandLink = false;  // the navigation is to be cancelled
  std::vector<LinkCommand> commands;
};

ParsedCommandLink ParseCommandLink(TextView url);

}  // namespace zorvel
