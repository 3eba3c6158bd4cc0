// The main window's rectangle, stored per user between runs.
#pragma once

#include "platform/platform.h"

namespace zorvel {

WindowRect DefaultWindowRect(int screenWidth, int screenHeight);
// Screen size first, then "TOP", "LEFT", "RIGHT", "BOTTOM" from section "Zorvel".
WindowRect LoadWindowRect(Platform& platform);
void SaveWindowRect(Platform& platform, const WindowRect& rect);

}  // namespace zorvel
