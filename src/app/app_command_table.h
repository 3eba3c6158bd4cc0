// The application's command table: the About box, and the framework's own
// new, open, printer setup and exit.
#pragma once

#include "platform/app_framework.h"

namespace zorvel {

class CZorvelApp;

class AppCommandTable : public ICommandTarget {
 public:
  AppCommandTable(CZorvelApp& app, IAppFramework& framework) : app_(app), framework_(framework) {}
  bool OnCmdMsg(unsigned commandId) override;

 private:
  CZorvelApp& app_;
  IAppFramework& framework_;
};

}  // namespace zorvel
