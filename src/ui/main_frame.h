// The program's one top-level window.  It keeps itself on the saved
// rectangle, records the rectangle while the user drags it, saves it on
// close, and offers "アドレス指定" in its system menu to replace the home
// address for the rest of the run.
#pragma once

#include <cstdint>

#include "app/app_state.h"
#include "platform/dialogs.h"
#include "platform/frame_window.h"
#include "platform/platform.h"

namespace zorvel {

class CMainFrame : public IFrameEvents {
 public:
  CMainFrame(IFrameWindow& window, ZorvelState& state, Platform& platform, IDialogRunner& dialogs);

  int OnCreate() override;
  void OnClose() override;
  void OnMoving(const WindowRect& proposed) override;
  void OnSizing(const WindowRect& proposed) override;
  void OnSetFocus() override;
  void OnSysCommand(unsigned commandId, std::intptr_t lParam) override;

 private:
  void RecordRect(const WindowRect& proposed);
  void AskForHomeAddress();

  IFrameWindow& window_;
  ZorvelState& state_;
  Platform& platform_;
  IDialogRunner& dialogs_;
};

}  // namespace zorvel
