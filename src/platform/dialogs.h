// Modal dialogs: the dialog templates as data, the controls of a running
// dialog as its data exchange reaches them, and the runner that shows a
// template modally.  The portable dialog classes (ui/dialog.h) decide what
// the exchange does; the backend builds the window from the template.
#pragma once

#include <cstdint>
#include <span>

#include "text/text.h"

namespace zorvel {

// Dialog results.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

enum class DialogControlKind {
  kDefPushButton,  // the button Enter presses
  kPushButton,
  kEdit,           // a one-line edit field
  kStatic,         // left-aligned static text
  kIcon,           // an icon resource; `iconId` names it
};

// One control of a dialog template, in template order (= tab order).
// Positions and sizes are in dialog units.
struct DialogControl {
  DialogControlKind kind = DialogControlKind::kStatic;
  int id = -1;
  const char16_t* text = u"";
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::uint32_t style = 0;  // the Win32 WS_/BS_/ES_/SS_ bits
  int iconId = 0;
};

struct DialogTemplate {
  int id = 0;
  const char16_t* caption = u"";
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::uint32_t style = 0;     // the Win32 WS_/DS_ bits
  std::uint32_t exStyle = 0;
  const char16_t* fontName = u"";
  int fontPoints = 0;
  int fontWeight = 400;
  bool fontItalic = false;
  int fontCharset = 1;
  std::span<const DialogControl> controls;
};

// The controls of a running dialog, as its data exchange reaches them.
class IDialogControls {
 public:
  virtual ~IDialogControls() = default;
  virtual Text GetItemText(int controlId) = 0;
  virtual void SetItemText(int controlId, TextView text) = 0;
  // EM_LIMITTEXT: the edit field takes at most `maxChars` UTF-16 code units,
  // typed or pasted.
  virtual void LimitText(int controlId, int maxChars) = 0;
};

// The portable dialog, as the backend sees it while the dialog runs.
class IDialogEvents {
 public:
  virtual ~IDialogEvents() = default;
  // The dialog's window and controls exist and are about to be shown.
  virtual void OnInitDialog(IDialogControls& controls) = 0;
  // OK (the button or Enter).  True: the dialog ends with kIdOk; false: it
  // stays open.  Cancel, Escape and the close box end it with kIdCancel
  // without any call.
  virtual bool OnOK(IDialogControls& controls) = 0;
};

class IDialogRunner {
 public:
  virtual ~IDialogRunner() = default;
  // Shows `dialog` modally, owned by the application's main window, with
  // the keyboard focus on the first tab stop, and returns once it has ended:
  // kIdOk or kIdCancel, or -1 when it could not be created.
  virtual int DoModal(const DialogTemplate& dialog, IDialogEvents& events) = 0;
};

}  // namespace zorvel
