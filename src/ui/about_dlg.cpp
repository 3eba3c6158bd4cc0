#include "ui/about_dlg.h"

#include "res/dialog_templates.h"

namespace zorvel {

CAboutDlg::CAboutDlg(IDialogRunner& runner, ISystem& system)
    : CDialog(res::kAboutBoxTemplate, runner, system) {}

}  // namespace zorvel
