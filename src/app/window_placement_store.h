// The main window's rectangle, stored per user between runs: the profile
// section "Zorvel" under the registry key that instance initialisation sets
// ("BRANTEX,Inc." \ "Zorvel"), values "TOP", "LEFT", "RIGHT", "BOTTOM".
// Stored values are used as saved: nothing is checked against the screen.
#pragma once

#include "platform/platform.h"

namespace zorvel {

// First-start rectangle: top 30, left 30, right half the screen width,
// bottom 30 pixels above the screen's bottom edge.
WindowRect DefaultWindowRect(int screenWidth, int screenHeight);
// Screen size first, then "TOP", "LEFT", "RIGHT", "BOTTOM" from section "Zorvel".
WindowRect LoadWindowRect(Platform& platform);
// Writes "TOP", "LEFT", "RIGHT", "BOTTOM" in this order; failed writes are
// not reported.
void SaveWindowRect(Platform& platform, const WindowRect& rect);

}  // namespace zorvel
