// GTK3 + WebKitGTK (webkit2gtk-4.1): the menu view's web browser.  Every
// navigation, in any frame and for new windows too, passes the view's
// before-navigate handler first; a cancelled one is ignored so the page
// stays.  Each finished load hands the page's source to the view's
// document-complete handler.  The right mouse button and the keyboard's
// context-menu keys never reach the page.
#pragma once

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <functional>
#include <string>

#include "platform/browser_view.h"

namespace zorvel::gtk {

class GtkBrowserView : public IBrowserView {
 public:
  // `routeCommand` carries an accelerator's command to the view, the
  // document and the application, in that order.
  explicit GtkBrowserView(std::function<void(unsigned)> routeCommand);
  ~GtkBrowserView() override;
  GtkBrowserView(const GtkBrowserView&) = delete;
  GtkBrowserView& operator=(const GtkBrowserView&) = delete;

  GtkWidget* widget() const { return GTK_WIDGET(webView_); }
  void SetEvents(IViewEvents* events) { events_ = events; }
  // The window that owns the print dialog.
  void SetOwnerWindow(GtkWindow* owner) { owner_ = owner; }
  // The page setup chosen in the printer setup dialog, used by later prints.
  void SetPageSetup(GtkPageSetup* pageSetup);

  // A key press bound for the window, before the page sees it.  True: it
  // was used up (an accelerator, or a key that would open a context menu).
  bool OfferKeyPress(const GdkEventKey& event);

  void Navigate2(TextView url) override;
  bool GetSource(Text& source) override;
  void Invalidate(bool erase) override;
  bool DefaultPreTranslateMessage(const InputMessage& message) override;
  void ExecCommand(BrowserCommand command) override;

 private:
  static gboolean OnDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                 WebKitPolicyDecisionType type, gpointer self);
  static GtkWidget* OnCreate(WebKitWebView* view, WebKitNavigationAction* action, gpointer self);
  static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
  static void OnSourceData(GObject* resource, GAsyncResult* result, gpointer self);
  static gboolean OnButton(GtkWidget* widget, GdkEventButton* event, gpointer self);
  static gboolean OnContextMenu(WebKitWebView* view, WebKitContextMenu* menu, GdkEvent* event,
                                WebKitHitTestResult* hit, gpointer self);

  bool HandleNavigation(WebKitNavigationPolicyDecision* decision, bool newWindow);
  void FetchSource();

  WebKitWebView* webView_ = nullptr;
  IViewEvents* events_ = nullptr;
  std::function<void(unsigned)> routeCommand_;
  GtkWindow* owner_ = nullptr;
  GtkPageSetup* pageSetup_ = nullptr;
  GCancellable* cancellable_ = nullptr;
  // The modifiers of the key press being offered, for the accelerator table.
  guint keyState_ = 0;
  // A new-window link the view let through, loaded into this view instead;
  // its navigation has been decided already.
  std::string approvedUri_;
  Text source_;
  bool haveSource_ = false;
};

}  // namespace zorvel::gtk
