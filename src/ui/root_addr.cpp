#include "ui/root_addr.h"

#include "res/dialog_templates.h"
#include "res/strings.h"

namespace zorvel {

RootAddr::RootAddr(IDialogRunner& runner, ISystem& system)
    : CDialog(res::kRootAddressTemplate, runner, system) {}

void RootAddr::DoDataExchange(CDataExchange& dx) {
  DDX_Text(dx, res::kIdcAddressEdit, m_strAddress);
  DDV_MaxChars(dx, m_strAddress, res::kAddressMaxChars);
}

}  // namespace zorvel
