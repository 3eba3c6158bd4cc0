#include "ui/zorvel_view.h"

#include "commands/command_link_runner.h"
#include "commands/page_settings.h"
#include "res/accelerators.h"
#include "ui/frame_placement.h"

namespace zorvel {

CZorvelView::CZorvelView(IBrowserView& browser, IFrameWindow& parent, ZorvelState& state,
                         Platform& platform)
    : browser_(browser), parent_(parent), state_(state), platform_(platform) {}

void CZorvelView::OnInitialUpdate() {
  // The current home address: the dialog may have replaced the one read at
  // start-up, and every new or opened document comes back here.
  browser_.Navigate2(state_.m_strHomeAddress);
}

bool CZorvelView::PreTranslateMessage(const InputMessage& message) {
  // The page never sees a right-button press or double-click (no context
  // menu); the release and everything else pass on.
  if (message.message == kWmRButtonDown || message.message == kWmRButtonDblClk) return true;
  return browser_.DefaultPreTranslateMessage(message);
}

void CZorvelView::OnBeforeNavigate2(TextView url, bool& cancel) {
  if (HandleNavigation(platform_, state_, url)) cancel = true;
}

void CZorvelView::OnDocumentComplete(TextView) {
  const bool examined = ApplyPageSettings(state_, [this] {
    Text source;
    browser_.GetSource(source);
    return source;
  });
  if (examined) PlaceFrame(parent_, state_);
}

bool CZorvelView::OnCmdMsg(unsigned commandId) {
  switch (commandId) {
    case res::kIdFilePrint:
      browser_.ExecCommand(BrowserCommand::kPrint);
      return true;
    case res::kIdEditCut:
      browser_.ExecCommand(BrowserCommand::kCut);
      return true;
    case res::kIdEditCopy:
      browser_.ExecCommand(BrowserCommand::kCopy);
      return true;
    case res::kIdEditPaste:
      browser_.ExecCommand(BrowserCommand::kPaste);
      return true;
    case res::kIdNextPane:
    case res::kIdPrevPane:
      // No split panes: nothing to move to.
      return true;
    default:
      return false;
  }
}

}  // namespace zorvel
