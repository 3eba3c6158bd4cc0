// GTK3 + WebKitGTK (webkit2gtk-4.1): the menu view's web browser (see
// gtk_browser_view.h).
#include "platform/gtk/gtk_browser_view.h"

#include <libsoup/soup.h>

#include "platform/gtk/gtk_key_translation.h"
#include "platform/gtk/page_source_decoder.h"
#include "platform/gtk/url_utf8_unescape.h"
#include "platform/types.h"
#include "res/accelerators.h"

namespace zorvel::gtk {

GtkBrowserView::GtkBrowserView(std::function<void(unsigned)> routeCommand)
    : routeCommand_(std::move(routeCommand)) {
  webView_ = WEBKIT_WEB_VIEW(webkit_web_view_new());
  g_object_ref_sink(webView_);
  cancellable_ = g_cancellable_new();
  g_signal_connect(webView_, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
  g_signal_connect(webView_, "create", G_CALLBACK(OnCreate), this);
  g_signal_connect(webView_, "load-changed", G_CALLBACK(OnLoadChanged), this);
  g_signal_connect(webView_, "button-press-event", G_CALLBACK(OnButton), this);
  g_signal_connect(webView_, "button-release-event", G_CALLBACK(OnButton), this);
  g_signal_connect(webView_, "context-menu", G_CALLBACK(OnContextMenu), this);
}

GtkBrowserView::~GtkBrowserView() {
  // Outstanding source reads must not call back into a destroyed view.
  g_cancellable_cancel(cancellable_);
  g_signal_handlers_disconnect_by_data(webView_, this);
  g_object_unref(cancellable_);
  if (pageSetup_ != nullptr) g_object_unref(pageSetup_);
  g_object_unref(webView_);
}

void GtkBrowserView::SetPageSetup(GtkPageSetup* pageSetup) {
  if (pageSetup != nullptr) g_object_ref(pageSetup);
  if (pageSetup_ != nullptr) g_object_unref(pageSetup_);
  pageSetup_ = pageSetup;
}

void GtkBrowserView::Navigate2(TextView url) {
  webkit_web_view_load_uri(webView_, ToUtf8(url).c_str());
}

bool GtkBrowserView::GetSource(Text& source) {
  source = haveSource_ ? source_ : Text();
  return haveSource_;
}

void GtkBrowserView::Invalidate(bool) { gtk_widget_queue_draw(GTK_WIDGET(webView_)); }

bool GtkBrowserView::DefaultPreTranslateMessage(const InputMessage& message) {
  if (message.message != kWmKeyDown && message.message != kWmSysKeyDown) return false;
  const KeyModifiers m = ModifiersOf(keyState_);
  const auto key = static_cast<std::uint16_t>(message.wParam);
  if (const unsigned command = res::AcceleratorCommand(key, m.ctrl, m.shift, m.alt)) {
    if (routeCommand_) routeCommand_(command);
    return true;
  }
  // The browser's context menu is never offered, from the keyboard either.
  constexpr std::uint16_t kVkApps = 0x5D;
  constexpr std::uint16_t kVkF10 = 0x79;
  return key == kVkApps || (key == kVkF10 && m.shift && !m.ctrl && !m.alt);
}

bool GtkBrowserView::OfferKeyPress(const GdkEventKey& event) {
  const InputMessage message = KeyDownMessage(event);
  keyState_ = event.state;
  const bool usedUp = events_ != nullptr ? events_->PreTranslateMessage(message)
                                         : DefaultPreTranslateMessage(message);
  keyState_ = 0;
  return usedUp || IsContextMenuKey(event);
}

void GtkBrowserView::ExecCommand(BrowserCommand command) {
  switch (command) {
    case BrowserCommand::kPrint: {
      WebKitPrintOperation* operation = webkit_print_operation_new(webView_);
      if (pageSetup_ != nullptr) webkit_print_operation_set_page_setup(operation, pageSetup_);
      const WebKitPrintOperationResponse response =
          webkit_print_operation_run_dialog(operation, owner_);
      if (response == WEBKIT_PRINT_OPERATION_RESPONSE_PRINT) {
        // Printing goes on after the dialog; the operation lives until then.
        g_signal_connect(operation, "finished", G_CALLBACK(g_object_unref), nullptr);
      } else {
        g_object_unref(operation);
      }
      break;
    }
    case BrowserCommand::kCut:
      webkit_web_view_execute_editing_command(webView_, WEBKIT_EDITING_COMMAND_CUT);
      break;
    case BrowserCommand::kCopy:
      webkit_web_view_execute_editing_command(webView_, WEBKIT_EDITING_COMMAND_COPY);
      break;
    case BrowserCommand::kPaste:
      webkit_web_view_execute_editing_command(webView_, WEBKIT_EDITING_COMMAND_PASTE);
      break;
  }
}

bool GtkBrowserView::HandleNavigation(WebKitNavigationPolicyDecision* decision, bool newWindow) {
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(decision);
  WebKitURIRequest* request = webkit_navigation_action_get_request(action);
  const char* uri = webkit_uri_request_get_uri(request);
  const std::string engineUri = uri != nullptr ? uri : "";
  if (!newWindow && !approvedUri_.empty() && engineUri == approvedUri_) {
    approvedUri_.clear();
    return false;
  }
  // The engine escapes every character beyond ASCII as UTF-8 bytes; the
  // runner is to see the characters the page author wrote, and decodes the
  // ASCII escapes itself.
  const Text url = FromUtf8(UnescapeUtf8PercentEscapes(engineUri));
  bool cancel = false;
  if (events_ != nullptr) events_->OnBeforeNavigate2(url, cancel);
  if (cancel) {
    webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
    return true;
  }
  if (newWindow) {
    // There is one window only: a link meant for a new window opens in
    // this view, without asking the runner a second time.
    approvedUri_ = engineUri;
    webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
    webkit_web_view_load_request(webView_, request);
    return true;
  }
  return false;
}

gboolean GtkBrowserView::OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision,
                                        WebKitPolicyDecisionType type, gpointer self) {
  auto* view = static_cast<GtkBrowserView*>(self);
  switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION:
      return view->HandleNavigation(WEBKIT_NAVIGATION_POLICY_DECISION(decision), false);
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
      return view->HandleNavigation(WEBKIT_NAVIGATION_POLICY_DECISION(decision), true);
    default:
      return FALSE;
  }
}

GtkWidget* GtkBrowserView::OnCreate(WebKitWebView*, WebKitNavigationAction*, gpointer) {
  // Windows opened by script are not created; links are handled above.
  return nullptr;
}

void GtkBrowserView::OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
  auto* view = static_cast<GtkBrowserView*>(self);
  if (event == WEBKIT_LOAD_STARTED) {
    view->haveSource_ = false;
    view->source_.clear();
  } else if (event == WEBKIT_LOAD_FINISHED) {
    view->FetchSource();
  }
}

void GtkBrowserView::FetchSource() {
  WebKitWebResource* resource = webkit_web_view_get_main_resource(webView_);
  if (resource == nullptr) {
    const char* uri = webkit_web_view_get_uri(webView_);
    if (events_ != nullptr) events_->OnDocumentComplete(FromUtf8(uri != nullptr ? uri : ""));
    return;
  }
  webkit_web_resource_get_data(resource, cancellable_, OnSourceData, this);
}

void GtkBrowserView::OnSourceData(GObject* object, GAsyncResult* result, gpointer self) {
  auto* resource = WEBKIT_WEB_RESOURCE(object);
  gsize length = 0;
  GError* error = nullptr;
  guchar* data = webkit_web_resource_get_data_finish(resource, result, &length, &error);
  if (error != nullptr && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) {
    // The view is gone (or going): touch nothing of it.
    g_error_free(error);
    g_free(data);
    return;
  }
  g_clear_error(&error);
  auto* view = static_cast<GtkBrowserView*>(self);
  std::string charset;
  if (WebKitURIResponse* response = webkit_web_resource_get_response(resource)) {
    if (SoupMessageHeaders* headers = webkit_uri_response_get_http_headers(response)) {
      if (const char* type = soup_message_headers_get_one(headers, "Content-Type")) {
        charset = CharsetOfContentType(type);
      }
    }
  }
  if (data != nullptr) {
    view->source_ = DecodePageSource(
        std::string_view(reinterpret_cast<const char*>(data), length), charset);
    view->haveSource_ = true;
  }
  g_free(data);
  const char* uri = webkit_web_resource_get_uri(resource);
  if (view->events_ != nullptr) view->events_->OnDocumentComplete(FromUtf8(uri ? uri : ""));
}

gboolean GtkBrowserView::OnButton(GtkWidget*, GdkEventButton* event, gpointer self) {
  auto* view = static_cast<GtkBrowserView*>(self);
  const std::optional<InputMessage> message = MouseMessage(*event);
  if (!message) return FALSE;
  const bool usedUp = view->events_ != nullptr ? view->events_->PreTranslateMessage(*message)
                                               : view->DefaultPreTranslateMessage(*message);
  return usedUp ? TRUE : FALSE;
}

gboolean GtkBrowserView::OnContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*,
                                       WebKitHitTestResult*, gpointer) {
  // However the engine came to want one, the page gets no context menu.
  return TRUE;
}

}  // namespace zorvel::gtk
