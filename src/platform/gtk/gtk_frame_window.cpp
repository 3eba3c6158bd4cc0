// GTK3: the main frame's window (see gtk_frame_window.h).
#include "platform/gtk/gtk_frame_window.h"

#include <algorithm>

#include "res/accelerators.h"
#include "res/strings.h"

namespace zorvel::gtk {
namespace {

// System commands the window menu and the window manager stand for.
constexpr unsigned kScMinimize = 0xF020;
constexpr unsigned kScMaximize = 0xF030;
constexpr unsigned kScClose = 0xF060;
constexpr unsigned kScRestore = 0xF120;

// How long the frame's own placement may take to arrive before geometry
// changes count as the user's again.
constexpr gint64 kPlacementSettleMicros = 1500 * 1000;
// How long geometry changes are gathered before they are judged.
constexpr guint kGeometrySettleMillis = 120;

const char* const kCommandKey = "zorvel-command";
const char* const kSysCommandKey = "zorvel-sys-command";

constexpr GdkWindowState kNotUserGeometry = static_cast<GdkWindowState>(
    GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN | GDK_WINDOW_STATE_ICONIFIED |
    GDK_WINDOW_STATE_TILED);

}  // namespace

GtkFrameWindow::GtkFrameWindow(Callbacks callbacks, TextView initialTitle)
    : callbacks_(std::move(callbacks)) {
  window_ = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
  g_object_ref(window_);
  gtk_window_set_title(window_, ToUtf8(initialTitle).c_str());

  // The window menu lives in the header bar: the window manager's own menu
  // cannot take entries of the program.
  GtkWidget* header = gtk_header_bar_new();
  gtk_header_bar_set_show_close_button(GTK_HEADER_BAR(header), TRUE);
  GtkWidget* menuButton = gtk_menu_button_new();
  gtk_widget_set_name(menuButton, "zorvel-window-menu");
  gtk_widget_set_tooltip_text(menuButton, "メニュー");
  menu_ = gtk_menu_new();
  GtkWidget* about = gtk_menu_item_new_with_label(ToUtf8(res::kAboutCaption).c_str());
  g_object_set_data(G_OBJECT(about), kCommandKey, GUINT_TO_POINTER(res::kIdAppAbout));
  g_signal_connect(about, "activate", G_CALLBACK(OnMenuItem), this);
  gtk_menu_shell_append(GTK_MENU_SHELL(menu_), about);
  gtk_widget_show_all(menu_);
  gtk_menu_button_set_popup(GTK_MENU_BUTTON(menuButton), menu_);
  gtk_header_bar_pack_start(GTK_HEADER_BAR(header), menuButton);
  gtk_window_set_titlebar(window_, header);

  g_signal_connect(window_, "delete-event", G_CALLBACK(OnDelete), this);
  // After GTK's own handler, so the window counts as active when placed.
  g_signal_connect_after(window_, "focus-in-event", G_CALLBACK(OnFocusIn), this);
  g_signal_connect(window_, "configure-event", G_CALLBACK(OnConfigure), this);
  g_signal_connect(window_, "window-state-event", G_CALLBACK(OnWindowState), this);
  g_signal_connect(window_, "key-press-event", G_CALLBACK(OnKeyPress), this);
}

GtkFrameWindow::~GtkFrameWindow() {
  if (reportTimer_ != 0) g_source_remove(reportTimer_);
  g_signal_handlers_disconnect_by_data(window_, this);
  if (!closed_) gtk_widget_destroy(GTK_WIDGET(window_));
  // The browser may still report (a page's source arriving) until it goes.
  if (browser_) browser_->SetEvents(nullptr);
  viewEvents_.reset();
  browser_.reset();
  g_object_unref(window_);
}

bool GtkFrameWindow::CreateClientArea() {
  browser_ = std::make_unique<GtkBrowserView>(callbacks_.routeCommand);
  browser_->SetOwnerWindow(window_);
  gtk_container_add(GTK_CONTAINER(window_), browser_->widget());
  if (callbacks_.createView) viewEvents_ = callbacks_.createView(*browser_, *this);
  browser_->SetEvents(viewEvents_.get());
  return viewEvents_ != nullptr;
}

void GtkFrameWindow::RemoveMenuBar() {
  // The window is built without a menu bar; there is nothing to take away.
}

bool GtkFrameWindow::InsertSystemMenuItem(int position, unsigned commandId, TextView text) {
  GtkWidget* item = gtk_menu_item_new_with_label(ToUtf8(text).c_str());
  g_object_set_data(G_OBJECT(item), kSysCommandKey, GUINT_TO_POINTER(commandId));
  g_signal_connect(item, "activate", G_CALLBACK(OnMenuItem), this);
  gtk_menu_shell_insert(GTK_MENU_SHELL(menu_), item, position);
  gtk_widget_show(item);
  return true;
}

void GtkFrameWindow::FocusActiveView() {
  if (browser_) gtk_widget_grab_focus(browser_->widget());
}

GtkFrameWindow::Decoration GtkFrameWindow::MeasureDecoration() const {
  Decoration d;
  GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(window_));
  if (gdkWindow == nullptr || !gtk_widget_get_mapped(GTK_WIDGET(window_))) return d;
  GdkRectangle frame{};
  gdk_window_get_frame_extents(gdkWindow, &frame);
  gint x = 0, y = 0, width = 0, height = 0;
  gtk_window_get_position(window_, &x, &y);
  gtk_window_get_size(window_, &width, &height);
  d.dx = x - frame.x;
  d.dy = y - frame.y;
  d.dw = frame.width - width;
  d.dh = frame.height - height;
  return d;
}

WindowRect GtkFrameWindow::CurrentRect() const {
  // The whole window as it stands on the screen: title bar and borders
  // included, whoever draws them.
  GdkRectangle frame{};
  if (GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(window_))) {
    gdk_window_get_frame_extents(gdkWindow, &frame);
  }
  WindowRect rect;
  rect.left = frame.x;
  rect.top = frame.y;
  rect.right = frame.x + frame.width;
  rect.bottom = frame.y + frame.height;
  return rect;
}

void GtkFrameWindow::SetWindowPos(ZOrderBand band, const WindowRect& rect) {
  if (band == ZOrderBand::kTopMost) gtk_window_set_keep_above(window_, TRUE);
  placedOnce_ = true;
  requested_ = rect;
  requestDeadline_ = g_get_monotonic_time() + kPlacementSettleMicros;
  // GTK moves and sizes the window by its content; the rectangle is the
  // whole window, so the decoration (measured once the window is on the
  // screen) is taken off.
  const Decoration d = MeasureDecoration();
  gtk_window_move(window_, rect.left + d.dx, rect.top + d.dy);
  // The window system has no windows of zero or negative size.
  gtk_window_resize(window_, std::max(1, rect.Width() - d.dw), std::max(1, rect.Height() - d.dh));
  gtk_widget_show_all(GTK_WIDGET(window_));
  if (gtk_window_is_active(window_)) {
    if (GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(window_))) {
      gdk_window_raise(gdkWindow);
    }
  } else {
    gtk_window_present(window_);
  }
}

void GtkFrameWindow::DefaultSysCommand(unsigned commandId, std::intptr_t) {
  switch (commandId & 0xFFF0) {
    case kScMinimize:
      gtk_window_iconify(window_);
      break;
    case kScMaximize:
      gtk_window_maximize(window_);
      break;
    case kScRestore:
      gtk_window_unmaximize(window_);
      gtk_window_deiconify(window_);
      break;
    case kScClose:
      FlushGeometry();
      if (events_ != nullptr) events_->OnClose();
      break;
    default:
      break;
  }
}

void GtkFrameWindow::CloseFrame() {
  if (closed_) return;
  closed_ = true;
  gtk_widget_destroy(GTK_WIDGET(window_));
  if (callbacks_.closed) callbacks_.closed();
}

void GtkFrameWindow::ShowWindow(int show) {
  if (show == kSwHide) {
    gtk_widget_hide(GTK_WIDGET(window_));
  } else {
    gtk_widget_show_all(GTK_WIDGET(window_));
  }
}

void GtkFrameWindow::DragAcceptFiles(bool accept) {
  if (!accept) {
    gtk_drag_dest_unset(GTK_WIDGET(window_));
    return;
  }
  gtk_drag_dest_set(GTK_WIDGET(window_), GTK_DEST_DEFAULT_ALL, nullptr, 0, GDK_ACTION_COPY);
  gtk_drag_dest_add_uri_targets(GTK_WIDGET(window_));
  g_signal_connect(window_, "drag-data-received", G_CALLBACK(OnDragData), this);
}

void GtkFrameWindow::SetWindowText(TextView title) {
  gtk_window_set_title(window_, ToUtf8(title).c_str());
}

void GtkFrameWindow::ReportUserGeometry() {
  const WindowRect current = CurrentRect();
  if (requestDeadline_ != 0) {
    if (current == requested_ || g_get_monotonic_time() < requestDeadline_) {
      // The frame's own placement arriving, in one step or several.
      if (current == requested_) requestDeadline_ = 0;
      lastKnown_ = current;
      return;
    }
    requestDeadline_ = 0;
  }
  if (!placedOnce_ || (state_ & kNotUserGeometry) != 0 || current == lastKnown_) {
    lastKnown_ = current;
    return;
  }
  const bool resized =
      current.Width() != lastKnown_.Width() || current.Height() != lastKnown_.Height();
  lastKnown_ = current;
  if (events_ == nullptr) return;
  if (resized) {
    events_->OnSizing(current);
  } else {
    events_->OnMoving(current);
  }
}

gboolean GtkFrameWindow::OnDelete(GtkWidget*, GdkEvent*, gpointer self) {
  auto* frame = static_cast<GtkFrameWindow*>(self);
  // A move just before the close still counts.
  frame->FlushGeometry();
  // The portable frame saves the rectangle and closes through CloseFrame.
  if (frame->events_ != nullptr) {
    frame->events_->OnClose();
  } else {
    frame->CloseFrame();
  }
  return TRUE;
}

gboolean GtkFrameWindow::OnFocusIn(GtkWidget*, GdkEventFocus*, gpointer self) {
  auto* frame = static_cast<GtkFrameWindow*>(self);
  if (frame->events_ != nullptr && !frame->closed_) frame->events_->OnSetFocus();
  return FALSE;
}

gboolean GtkFrameWindow::OnConfigure(GtkWidget*, GdkEventConfigure*, gpointer self) {
  auto* frame = static_cast<GtkFrameWindow*>(self);
  // The window manager may announce a maximised or full-screen state only
  // after the new geometry: judge the change once both have arrived.
  if (frame->reportTimer_ == 0) {
    frame->reportTimer_ = g_timeout_add(kGeometrySettleMillis, OnGeometrySettled, frame);
  }
  return FALSE;
}

gboolean GtkFrameWindow::OnGeometrySettled(gpointer self) {
  auto* frame = static_cast<GtkFrameWindow*>(self);
  frame->reportTimer_ = 0;
  frame->ReportUserGeometry();
  return G_SOURCE_REMOVE;
}

void GtkFrameWindow::FlushGeometry() {
  if (reportTimer_ == 0) return;
  g_source_remove(reportTimer_);
  reportTimer_ = 0;
  ReportUserGeometry();
}

gboolean GtkFrameWindow::OnWindowState(GtkWidget*, GdkEventWindowState* event, gpointer self) {
  static_cast<GtkFrameWindow*>(self)->state_ = event->new_window_state;
  return FALSE;
}

gboolean GtkFrameWindow::OnKeyPress(GtkWidget*, GdkEventKey* event, gpointer self) {
  auto* frame = static_cast<GtkFrameWindow*>(self);
  if (frame->browser_ == nullptr) return FALSE;
  return frame->browser_->OfferKeyPress(*event) ? TRUE : FALSE;
}

void GtkFrameWindow::OnMenuItem(GtkMenuItem* item, gpointer self) {
  auto* frame = static_cast<GtkFrameWindow*>(self);
  if (const unsigned sys = GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(item), kSysCommandKey))) {
    if (frame->events_ != nullptr) frame->events_->OnSysCommand(sys, 0);
    return;
  }
  const unsigned command = GPOINTER_TO_UINT(g_object_get_data(G_OBJECT(item), kCommandKey));
  if (command != 0 && frame->callbacks_.routeCommand) frame->callbacks_.routeCommand(command);
}

void GtkFrameWindow::OnDragData(GtkWidget*, GdkDragContext*, gint, gint, GtkSelectionData* data,
                                guint, guint, gpointer self) {
  auto* frame = static_cast<GtkFrameWindow*>(self);
  gchar** uris = gtk_selection_data_get_uris(data);
  if (uris == nullptr) return;
  // One document at a time: the first file dropped is opened.
  if (uris[0] != nullptr) {
    if (gchar* path = g_filename_from_uri(uris[0], nullptr, nullptr)) {
      if (frame->callbacks_.openDroppedFile) frame->callbacks_.openDroppedFile(path);
      g_free(path);
    }
  }
  g_strfreev(uris);
}

}  // namespace zorvel::gtk
