#include "ui/dialog.h"

namespace zorvel {

bool CDialog::UpdateData(IDialogControls& controls, bool saveAndValidate) {
  CDataExchange dx(controls, system_, saveAndValidate);
  DoDataExchange(dx);
  return !dx.failed();
}

void CDialog::OnInitDialog(IDialogControls& controls) { UpdateData(controls, false); }

bool CDialog::OnOK(IDialogControls& controls) { return UpdateData(controls, true); }

}  // namespace zorvel
