// The operating-system services that the portable code reaches, gathered so
// that one object can be handed down.  A backend or the tests' fake fills it.
#pragma once

#include "platform/file_system.h"
#include "platform/internet.h"
#include "platform/profile_store.h"
#include "platform/system.h"
#include "platform/window_system.h"

namespace zorvel {

struct Platform {
  IWindowSystem& windows;
  ISystem& system;
  IFileSystem& files;
  IInternet& internet;
  IProfileStore& profile;
};

}  // namespace zorvel
