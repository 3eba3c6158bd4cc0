// Carrying out the commands of a command link, in marker order, with the
// rules on when a link stops early.
#pragma once

#include <vector>

#include "app/app_state.h"
#include "commands/command_link_parser.h"
#include "platform/platform.h"

namespace zorvel {

void RunLinkCommands(Platform& platform, const ZorvelState& state,
                     const std::vector<LinkCommand>& commands);

// The menu view's before-navigate handling: true when the navigation is a
// command link, whose commands have then been run and which is to be
// cancelled; false lets the navigation proceed.
bool HandleNavigation(Platform& platform, const ZorvelState& state, TextView url);

}  // namespace zorvel
