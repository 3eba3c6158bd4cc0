// The menu view's web-browser component, and the view's handlers that the
// backend calls when the browser or the input reports something.  The
// portable view (ui/zorvel_view.h) decides; the backend only acts.
#pragma once

#include <cstdint>

#include "text/text.h"

namespace zorvel {

// Window messages the view's input filter looks at (the backend translates
// its own input events into these numbers).
inline constexpr std::uint32_t kWmLButtonDown = 0x0201;
inline constexpr std::uint32_t kWmRButtonDown = 0x0204;
inline constexpr std::uint32_t kWmRButtonUp = 0x0205;
inline constexpr std::uint32_t kWmRButtonDblClk = 0x0206;

// One input message on its way to the page, before it is translated and
// dispatched.
struct InputMessage {
  std::uint32_t message = 0;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
};

// The commands the browser carries out itself.
enum class BrowserCommand {
  kPrint,  // print the loaded page, prompting the user as the browser does by default
  kCut,
  kCopy,
  kPaste,
};

// What the portable view asks of its browser.
class IBrowserView {
 public:
  virtual ~IBrowserView() = default;

  // A plain navigation to `url` (flags 0, no target frame, no extra
  // headers, no posted data).  The result is not reported.
  virtual void Navigate2(TextView url) = 0;
  // The source of the loaded top-level document as the browser holds it,
  // as UTF-16.  False, with `source` empty, when there is no document.
  virtual bool GetSource(Text& source) = 0;
  // Repaints the whole view, erasing the background first when `erase`.
  virtual void Invalidate(bool erase) = 0;
  // The base view's message handling: offers the message to the frame's
  // accelerator table, then to the browser's own key handling.  True when
  // one of them used the message up.
  virtual bool DefaultPreTranslateMessage(const InputMessage& message) = 0;
  virtual void ExecCommand(BrowserCommand command) = 0;
};

// The portable view's handlers, called by the backend on the
// user-interface thread.
class IViewEvents {
 public:
  virtual ~IViewEvents() = default;

  // Once when the frame is first set up, and again for every new or opened
  // document.
  virtual void OnInitialUpdate() = 0;
  // Every input message bound for the view or the browser's own windows,
  // before it is translated and dispatched.  True: used up, the page never
  // sees it.
  virtual bool PreTranslateMessage(const InputMessage& message) = 0;
  // Before every navigation, top-level or in a frame.  Setting `cancel`
  // stops the navigation.
  virtual void OnBeforeNavigate2(TextView url, bool& cancel) = 0;
  // Each time a document (the page or one of its frames) has finished
  // loading.
  virtual void OnDocumentComplete(TextView url) = 0;
  // A command (menu or accelerator) routed to the view first.  True when the
  // view handled it.
  virtual bool OnCmdMsg(unsigned commandId) = 0;
};

}  // namespace zorvel
