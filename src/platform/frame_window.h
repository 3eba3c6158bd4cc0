// The main frame's native window, and the frame's handlers that the backend
// calls when the window system reports something.  The portable frame
// (ui/main_frame.h) decides; the backend only carries out these operations
// and reports these events.
#pragma once

#include <cstdint>

#include "platform/types.h"
#include "text/text.h"

namespace zorvel {

class IBrowserView;

// The two stacking bands the frame is put into when it is placed.
enum class ZOrderBand {
  kTopMost,  // above every window that is not itself topmost (HWND_TOPMOST)
  kTop,      // top of the ordinary windows (HWND_TOP, never HWND_NOTOPMOST)
};

// ShowWindow's "show in its current size and place" (SW_SHOW).
inline constexpr int kSwShow = 5;

// What the portable frame asks of its native window.
class IFrameWindow {
 public:
  virtual ~IFrameWindow() = default;

  // The base frame's creation: creates the menu view as the client area and
  // active view.  False when it failed (the frame is then not created).
  virtual bool CreateClientArea() = 0;
  // Removes the menu bar the frame was loaded with (SetMenu with no menu).
  virtual void RemoveMenuBar() = 0;
  // Inserts a plain text item with `commandId` at `position` (0 = first) of
  // the window's system menu (or whatever stands for it on the window
  // system).  Choosing it later reaches IFrameEvents::OnSysCommand with
  // `commandId`.  False when the window has no system menu.
  virtual bool InsertSystemMenuItem(int position, unsigned commandId, TextView text) = 0;
  // The base frame's focus handling: passes the focus on to the active view.
  virtual void FocusActiveView() = 0;
  // SetWindowPos with SWP_SHOWWINDOW alone: moves and sizes the window onto
  // `rect` (screen pixels), shows and activates it and puts it at the top of
  // `band`.
  virtual void SetWindowPos(ZOrderBand band, const WindowRect& rect) = 0;
  // The base frame's system-command handling (move, size, minimise,
  // maximise, restore, close, ...) for `commandId`.
  virtual void DefaultSysCommand(unsigned commandId, std::intptr_t lParam) = 0;
  // The base frame's close: destroys the frame (view and document with it)
  // and ends the message loop.
  virtual void CloseFrame() = 0;
  // The active view's browser (the frame's client area); null before the
  // client area exists.
  virtual IBrowserView* GetActiveBrowser() = 0;

  // What instance initialisation does with the main window.
  virtual void ShowWindow(int show) = 0;
  virtual void UpdateWindow() = 0;
  // Files dropped on the window are opened as documents.
  virtual void DragAcceptFiles(bool accept) = 0;
  virtual void SetWindowText(TextView title) = 0;
};

// The portable frame's handlers (ui/main_frame.h), called by the backend on
// the user-interface thread.  Activation keeps the base frame's behaviour;
// nothing is added to it, so it has no handler here.
class IFrameEvents {
 public:
  virtual ~IFrameEvents() = default;

  // WM_CREATE, once the native window exists.  -1: the frame is not created
  // (the backend then destroys it and the document template fails).
  virtual int OnCreate() = 0;
  // WM_CLOSE: the user (or the system menu's Close) asks the frame to close.
  // The handler ends by calling IFrameWindow::CloseFrame.
  virtual void OnClose() = 0;
  // WM_MOVING / WM_SIZING: the user drags the frame or one of its borders;
  // `proposed` is the frame's proposed outer rectangle in screen pixels,
  // after the default processing.  Only user drags report these: a
  // maximise, a restore or a move by program does not.
  virtual void OnMoving(const WindowRect& proposed) = 0;
  virtual void OnSizing(const WindowRect& proposed) = 0;
  // WM_SETFOCUS: the frame got the keyboard focus.
  virtual void OnSetFocus() = 0;
  // WM_SYSCOMMAND for every system-menu command, the inserted one included.
  // The handler passes every command on to IFrameWindow::DefaultSysCommand.
  virtual void OnSysCommand(unsigned commandId, std::intptr_t lParam) = 0;
};

}  // namespace zorvel
