// The home address dialog, 310: one edit field for the address, at most 200
// characters, returned exactly as typed.
#pragma once

#include "text/text.h"
#include "ui/dialog.h"

namespace zorvel {

class RootAddr : public CDialog {
 public:
  RootAddr(IDialogRunner& runner, ISystem& system);

  // Set by the caller before DoModal; read after kIdOk.
  Text m_strAddress;

 protected:
  void DoDataExchange(CDataExchange& dx) override;
};

}  // namespace zorvel
