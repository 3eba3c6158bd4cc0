#include "app/app_command_table.h"

#include "app/zorvel_app.h"
#include "res/accelerators.h"

namespace zorvel {

bool AppCommandTable::OnCmdMsg(unsigned commandId) {
  switch (commandId) {
    case res::kIdAppAbout:
      app_.OnAppAbout(framework_);
      return true;
    case res::kIdFileNew:
      framework_.OnFileNew();
      return true;
    case res::kIdFileOpen:
      framework_.OnFileOpen();
      return true;
    case res::kIdFilePrintSetup:
      framework_.OnFilePrintSetup();
      return true;
    case res::kIdAppExit:
      framework_.OnAppExit();
      return true;
    default:
      return false;
  }
}

}  // namespace zorvel
