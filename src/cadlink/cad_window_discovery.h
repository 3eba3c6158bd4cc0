// Finding the CAD application's window by the beginning of its title.
#pragma once

#include "platform/platform.h"
#include "text/text.h"

namespace zorvel {

// True when the title begins with one of the prefixes of the CAD title table.
bool IsCadWindowTitle(TextView title);

// Resets g_hwndCad, then sets it to the first top-level window (top of the
// stacking order first) whose title matches.  True when one was found.
bool FindCadWindow(Platform& platform);

}  // namespace zorvel
