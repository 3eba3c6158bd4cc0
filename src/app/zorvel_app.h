// The application object: the program-wide state computed at start, and the
// instance initialisation that creates the window.
#pragma once

#include <memory>

#include "app/app_state.h"
#include "platform/app_framework.h"
#include "platform/platform.h"
#include "text/text.h"

namespace zorvel {

// What DeriveProgramNames computes from the executable's path.
struct ProgramNames {
  Text moduleDir;    // forward slashes, ends in "/" (empty without any "/")
  Text exeName;      // file name, a-z upper-cased
  Text programTag;   // "<" + exeName less trailing '.', 'E', 'X' + ">"
};

ProgramNames DeriveProgramNames(TextView modulePath);

class CZorvelApp : public ZorvelState {
 public:
  // Runs the construction sequence: module path, program names, option
  // defaults, then the home address file.
  explicit CZorvelApp(Platform& platform);

  // True when the program is to run its message loop.
  bool InitInstance(IAppFramework& framework);
  int ExitInstance(IAppFramework& framework);
  void OnAppAbout(IAppFramework& framework);

  Platform& platform() { return platform_; }

 private:
  Platform& platform_;
  // The application's command table, handed to the framework while the
  // program runs.
  std::unique_ptr<ICommandTarget> commandTable_;
};

}  // namespace zorvel
