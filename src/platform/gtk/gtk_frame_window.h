// GTK3: the main frame's window.  A GtkWindow titled with the program tag,
// whose header bar carries the window menu ("アドレス指定" first, then the
// About box); the menu view fills the rest.  It reports the user's moves and
// resizes, focus gains and close requests to the portable frame, places
// itself on the rectangle it is given (keep-above for the topmost band), and
// offers every key press to the menu view before the page sees it.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>

#include "platform/frame_window.h"
#include "platform/gtk/gtk_browser_view.h"

namespace zorvel::gtk {

class GtkFrameWindow : public IFrameWindow {
 public:
  struct Callbacks {
    // The view's run-time class: creates the portable view on the browser.
    std::function<std::unique_ptr<IViewEvents>(IBrowserView&, IFrameWindow&)> createView;
    // A command from the accelerator table or the window menu: to the view,
    // the document and the application, in that order.
    std::function<void(unsigned)> routeCommand;
    // A file dropped on the window: to be opened as the document.
    std::function<void(const std::string&)> openDroppedFile;
    // The frame has been closed: the message loop is to end.
    std::function<void()> closed;
  };

  GtkFrameWindow(Callbacks callbacks, TextView initialTitle);
  ~GtkFrameWindow() override;
  GtkFrameWindow(const GtkFrameWindow&) = delete;
  GtkFrameWindow& operator=(const GtkFrameWindow&) = delete;

  void SetEvents(IFrameEvents* events) { events_ = events; }
  GtkWindow* window() const { return window_; }
  IViewEvents* viewEvents() const { return viewEvents_.get(); }
  GtkBrowserView* browser() const { return browser_.get(); }
  bool closed() const { return closed_; }
  // Judges a geometry change still waiting, at once (before a close).
  void FlushGeometry();

  bool CreateClientArea() override;
  void RemoveMenuBar() override;
  bool InsertSystemMenuItem(int position, unsigned commandId, TextView text) override;
  void FocusActiveView() override;
  void SetWindowPos(ZOrderBand band, const WindowRect& rect) override;
  void DefaultSysCommand(unsigned commandId, std::intptr_t lParam) override;
  void CloseFrame() override;
  IBrowserView* GetActiveBrowser() override { return browser_.get(); }
  void ShowWindow(int show) override;
  void UpdateWindow() override {}
  void DragAcceptFiles(bool accept) override;
  void SetWindowText(TextView title) override;

 private:
  static gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer self);
  static gboolean OnFocusIn(GtkWidget*, GdkEventFocus*, gpointer self);
  static gboolean OnConfigure(GtkWidget*, GdkEventConfigure*, gpointer self);
  static gboolean OnGeometrySettled(gpointer self);
  static gboolean OnWindowState(GtkWidget*, GdkEventWindowState*, gpointer self);
  static gboolean OnKeyPress(GtkWidget*, GdkEventKey*, gpointer self);
  static void OnMenuItem(GtkMenuItem* item, gpointer self);
  static void OnDragData(GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData*, guint, guint,
                         gpointer self);

  // How the whole window differs from the position and content size GTK
  // moves and sizes it by; all 0 until the window is on the screen.
  struct Decoration {
    int dx = 0, dy = 0, dw = 0, dh = 0;
  };
  Decoration MeasureDecoration() const;
  WindowRect CurrentRect() const;
  void ReportUserGeometry();

  Callbacks callbacks_;
  IFrameEvents* events_ = nullptr;
  GtkWindow* window_ = nullptr;
  GtkWidget* menu_ = nullptr;
  std::unique_ptr<GtkBrowserView> browser_;
  std::unique_ptr<IViewEvents> viewEvents_;
  bool closed_ = false;

  // Which geometry changes are the user's: only those after the frame was
  // first placed, outside maximised, full-screen and minimised states, and
  // not the echo of the frame's own placement.
  bool placedOnce_ = false;
  GdkWindowState state_ = static_cast<GdkWindowState>(0);
  WindowRect requested_{};
  gint64 requestDeadline_ = 0;  // monotonic microseconds; 0: nothing pending
  WindowRect lastKnown_{};
  guint reportTimer_ = 0;
};

}  // namespace zorvel::gtk
