// The GTK parts of the system services on a real X display (Xvfb): the
// primary screen's size and the modal message box.
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gtk/glib_system.h"
#include "support/temp_folder.h"
#include "support/x_session.h"

namespace zorvel {
namespace {

using testing::XSession;

// One display for the whole process: GTK opens its display once, and would
// end the process if that display went away while it still used it.
XSession* Display() {
  static std::unique_ptr<XSession> session = [] {
    std::string error;
    // An odd size, so that a default size cannot pass for it.
    auto started = XSession::Start({.windowManager = false, .screen = "1366x770x24"}, error);
    // Never a skip: a missing Xvfb must show up as a failure.
    EXPECT_NE(started, nullptr) << error;
    return started;
  }();
  return session.get();
}

// What the message box showed, read from inside its own modal loop.
struct SeenDialog {
  bool found = false;
  std::string title;
  std::string text;
  GtkMessageType type = GTK_MESSAGE_OTHER;
  bool modal = false;
  bool onlyOk = false;
  bool warningIcon = false;
  GtkWindow* owner = nullptr;
};

// Whether a shown image inside `widget` is the theme's warning sign.
bool ShowsWarningIcon(GtkWidget* widget) {
  if (!gtk_widget_get_visible(widget)) return false;
  if (GTK_IS_IMAGE(widget)) {
    const gchar* name = nullptr;
    if (gtk_image_get_storage_type(GTK_IMAGE(widget)) == GTK_IMAGE_ICON_NAME) {
      gtk_image_get_icon_name(GTK_IMAGE(widget), &name, nullptr);
    }
    return name != nullptr && std::string(name) == "dialog-warning";
  }
  if (!GTK_IS_CONTAINER(widget)) return false;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  bool found = false;
  for (GList* child = children; child != nullptr && !found; child = child->next) {
    found = ShowsWarningIcon(GTK_WIDGET(child->data));
  }
  g_list_free(children);
  return found;
}

gboolean AnswerDialog(gpointer data) {
  auto* seen = static_cast<SeenDialog*>(data);
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* dialog = nullptr;
  for (GList* item = windows; item; item = item->next) {
    if (GTK_IS_MESSAGE_DIALOG(item->data) && gtk_widget_get_visible(GTK_WIDGET(item->data))) {
      dialog = GTK_WIDGET(item->data);
    }
  }
  g_list_free(windows);
  if (!dialog) return G_SOURCE_CONTINUE;

  seen->found = true;
  seen->title = gtk_window_get_title(GTK_WINDOW(dialog));
  gchar* text = nullptr;
  g_object_get(dialog, "text", &text, "message-type", &seen->type, nullptr);
  seen->text = text ? text : "";
  g_free(text);
  seen->modal = gtk_window_get_modal(GTK_WINDOW(dialog));
  GtkDialog* asDialog = GTK_DIALOG(dialog);
  seen->onlyOk = gtk_dialog_get_widget_for_response(asDialog, GTK_RESPONSE_OK) != nullptr &&
                 gtk_dialog_get_widget_for_response(asDialog, GTK_RESPONSE_CANCEL) == nullptr &&
                 gtk_dialog_get_widget_for_response(asDialog, GTK_RESPONSE_CLOSE) == nullptr &&
                 gtk_dialog_get_widget_for_response(asDialog, GTK_RESPONSE_YES) == nullptr;
  seen->owner = gtk_window_get_transient_for(GTK_WINDOW(dialog));
  seen->warningIcon = ShowsWarningIcon(dialog);
  gtk_dialog_response(asDialog, GTK_RESPONSE_OK);
  return G_SOURCE_REMOVE;
}

class GlibSystemE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    XSession* session = Display();
    ASSERT_NE(session, nullptr);
    session->ExportDisplay();
    g_unsetenv("WAYLAND_DISPLAY");
    gdk_set_allowed_backends("x11");
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
  }

  testing::TempFolder temp_;
  GlibSystem system_{CDrive(temp_.Sub("c"))};
};

TEST_F(GlibSystemE2eTest, ScreenSizeIsThePrimaryMonitors) {
  const ScreenSize size = system_.GetScreenSize();
  EXPECT_EQ(size.width, 1366);
  EXPECT_EQ(size.height, 770);
}

TEST_F(GlibSystemE2eTest, MessageBoxIsAModalWarningWithOneOkButton) {
  GtkWidget* owner = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_show(owner);

  SeenDialog seen;
  const guint source = g_timeout_add(20, AnswerDialog, &seen);
  // Returns only once the box has been answered.
  system_.MessageBox(u"OpenURL 例外が発生しました。\r\nエラー: 7\r\n%s %d 100%");
  if (!seen.found) g_source_remove(source);

  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.title, "Zorvel");
  // The text exactly, its "\r\n" line breaks shown as line breaks and
  // nothing in it read as a format.
  EXPECT_EQ(seen.text, "OpenURL 例外が発生しました。\nエラー: 7\n%s %d 100%");
  EXPECT_EQ(seen.type, GTK_MESSAGE_WARNING);
  EXPECT_TRUE(seen.warningIcon) << "no warning sign beside the text";
  EXPECT_TRUE(seen.modal);
  EXPECT_TRUE(seen.onlyOk);
  EXPECT_EQ(seen.owner, GTK_WINDOW(owner));
  gtk_widget_destroy(owner);
}

}  // namespace
}  // namespace zorvel
