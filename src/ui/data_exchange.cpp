#include "ui/data_exchange.h"

#include <string>

#include "res/strings.h"

namespace zorvel {

void DDX_Text(CDataExchange& dx, int controlId, Text& value) {
  if (dx.failed()) return;
  dx.setLastControl(controlId);
  if (dx.m_bSaveAndValidate) {
    value = dx.controls().GetItemText(controlId);
  } else {
    dx.controls().SetItemText(controlId, value);
  }
}

void DDV_MaxChars(CDataExchange& dx, const Text& value, int maxChars) {
  if (dx.failed()) return;
  if (!dx.m_bSaveAndValidate) {
    dx.controls().LimitText(dx.lastControl(), maxChars);
    return;
  }
  if (value.size() > static_cast<std::size_t>(maxChars)) {
    dx.system().MessageBox(Replace(res::kMsgMaxCharsFormat, u"%1", Ascii(std::to_string(maxChars))));
    dx.Fail();
  }
}

}  // namespace zorvel
