// A modal dialog shown from a template: the base of the program's dialogs.
// Opening exchanges the members into the controls; OK exchanges them back
// and ends the dialog only when every validation passed.
#pragma once

#include "platform/dialogs.h"
#include "platform/system.h"
#include "ui/data_exchange.h"

namespace zorvel {

class CDialog : public IDialogEvents {
 public:
  CDialog(const DialogTemplate& dialogTemplate, IDialogRunner& runner, ISystem& system)
      : template_(dialogTemplate), runner_(runner), system_(system) {}

  // kIdOk, kIdCancel, or -1 when the dialog could not be created.
  int DoModal() { return runner_.DoModal(template_, *this); }

  void OnInitDialog(IDialogControls& controls) override;
  bool OnOK(IDialogControls& controls) override;

 protected:
  // Exchanges the members with the controls; the base has none.
  virtual void DoDataExchange(CDataExchange&) {}

 private:
  bool UpdateData(IDialogControls& controls, bool saveAndValidate);

  const DialogTemplate& template_;
  IDialogRunner& runner_;
  ISystem& system_;
};

}  // namespace zorvel
