#include "ui/main_frame.h"

#include "app/window_placement_store.h"
#include "platform/browser_view.h"
#include "res/build_settings.h"
#include "res/strings.h"
#include "ui/frame_placement.h"
#include "ui/root_addr.h"

namespace zorvel {

CMainFrame::CMainFrame(IFrameWindow& window, ZorvelState& state, Platform& platform,
                       IDialogRunner& dialogs)
    : window_(window), state_(state), platform_(platform), dialogs_(dialogs) {}

int CMainFrame::OnCreate() {
  if (!window_.CreateClientArea()) return -1;
  window_.RemoveMenuBar();
  // A window without a system menu simply goes without the entry.
  window_.InsertSystemMenuItem(0, res::kSysCommandAddress, res::kSysMenuAddressItem);
  return 0;
}

void CMainFrame::OnClose() {
  SaveWindowRect(platform_, state_.m_rcWindow);
  window_.CloseFrame();
}

void CMainFrame::RecordRect(const WindowRect& proposed) { state_.m_rcWindow = proposed; }

void CMainFrame::OnMoving(const WindowRect& proposed) { RecordRect(proposed); }

void CMainFrame::OnSizing(const WindowRect& proposed) { RecordRect(proposed); }

void CMainFrame::OnSetFocus() {
  window_.FocusActiveView();
  PlaceFrame(window_, state_);
}

void CMainFrame::AskForHomeAddress() {
  RootAddr dialog(dialogs_, platform_.system);
  // The dialog offers the root of the maker's server, never the current
  // home address.
  dialog.m_strAddress = Text(u"http://") + build::kDefaultHost;
  if (dialog.DoModal() != kIdOk) return;
  // Taken as typed: the dialog only limits the length.
  state_.m_strHomeAddress = dialog.m_strAddress;
  if (IBrowserView* view = window_.GetActiveBrowser()) {
    view->Navigate2(state_.m_strHomeAddress);
    view->Invalidate(true);
  }
}

void CMainFrame::OnSysCommand(unsigned commandId, std::intptr_t lParam) {
  // Compared whole: the low four bits are not masked off.
  if (commandId == res::kSysCommandAddress) AskForHomeAddress();
  window_.DefaultSysCommand(commandId, lParam);
}

}  // namespace zorvel
