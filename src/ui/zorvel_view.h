// The menu view: the web-browser view that shows the menu page.  It opens
// the home address, keeps the right mouse button away from the page, runs
// command links instead of navigating to them, and reads the first menu
// page's settings.
#pragma once

#include "app/app_state.h"
#include "platform/browser_view.h"
#include "platform/frame_window.h"
#include "platform/platform.h"

namespace zorvel {

class CZorvelView : public IViewEvents {
 public:
  CZorvelView(IBrowserView& browser, IFrameWindow& parent, ZorvelState& state, Platform& platform);

  void OnInitialUpdate() override;
  bool PreTranslateMessage(const InputMessage& message) override;
  void OnBeforeNavigate2(TextView url, bool& cancel) override;
  void OnDocumentComplete(TextView url) override;
  bool OnCmdMsg(unsigned commandId) override;

 private:
  IBrowserView& browser_;
  IFrameWindow& parent_;
  ZorvelState& state_;
  Platform& platform_;
};

}  // namespace zorvel
