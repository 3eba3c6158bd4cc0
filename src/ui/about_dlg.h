// The About box, dialog 100: the program's name and version.
#pragma once

#include "ui/dialog.h"

namespace zorvel {

class CAboutDlg : public CDialog {
 public:
  CAboutDlg(IDialogRunner& runner, ISystem& system);
};

}  // namespace zorvel
