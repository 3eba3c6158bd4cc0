// The data exchange between a dialog's controls and its members, in both
// directions, with the validations the dialogs use.
#pragma once

#include "platform/dialogs.h"
#include "platform/system.h"
#include "text/text.h"

namespace zorvel {

class CDataExchange {
 public:
  // `saveAndValidate`: from the controls into the members (OK), else from
  // the members into the controls (the dialog opening).
  CDataExchange(IDialogControls& controls, ISystem& system, bool saveAndValidate)
      : m_bSaveAndValidate(saveAndValidate), controls_(controls), system_(system) {}

  const bool m_bSaveAndValidate;

  IDialogControls& controls() { return controls_; }
  ISystem& system() { return system_; }
  // The control that the last exchange touched; validations apply to it.
  int lastControl() const { return lastControl_; }
  void setLastControl(int controlId) { lastControl_ = controlId; }
  // A validation refused the data: the rest of the exchange is skipped and
  // the dialog stays open.
  void Fail() { failed_ = true; }
  bool failed() const { return failed_; }

 private:
  IDialogControls& controls_;
  ISystem& system_;
  int lastControl_ = 0;
  bool failed_ = false;
};

// The control's text and `value`, in the exchange's direction.
void DDX_Text(CDataExchange& dx, int controlId, Text& value);
// At most `maxChars` UTF-16 code units: limits the last exchanged edit field
// when the dialog opens; on OK refuses a longer `value` with the message
// "%1 文字以内で入力してください。" (%1 = maxChars).
void DDV_MaxChars(CDataExchange& dx, const Text& value, int maxChars);

}  // namespace zorvel
