// The platform that the tool hands to core operations: the real local file
// system and process services, and no desktop.
#pragma once

#include <ostream>

#include "console_system.h"
#include "disk_file_system.h"
#include "headless_desktop.h"
#include "platform/platform.h"

namespace zorvel::menu_tool {

struct ToolPlatform {
  explicit ToolPlatform(std::ostream& err) : system(err) {}
  NoWindows windows;
  ConsoleSystem system;
  DiskFileSystem files;
  NoInternet internet;
  NoProfileStore profile;
  Platform platform{windows, system, files, internet, profile};
};

}  // namespace zorvel::menu_tool
