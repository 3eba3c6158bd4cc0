// GLib, GIO and GTK3: the process-level services of the Linux program.
#include "platform/gtk/glib_system.h"
#include "platform/gtk/glib_owners.h"

#include <gio/gio.h>
#include <glib.h>
#include <gtk/gtk.h>

#include <cerrno>
#include <memory>
#include <utility>
#include <vector>

#include "platform/gtk/windows_command_line.h"
#include "res/strings.h"

namespace zorvel {

namespace {

void IgnoreError(GError* error) {
  if (error) g_error_free(error);
}

// The program's window that a message box belongs to: the active one, or
// else the first visible top-level window.
GtkWindow* OwnerWindow() {
  GList* windows = gtk_window_list_toplevels();
  GtkWindow* owner = nullptr;
  for (GList* item = windows; item; item = item->next) {
    GtkWindow* window = GTK_WINDOW(item->data);
    if (!gtk_widget_get_visible(GTK_WIDGET(window)) ||
        gtk_window_get_window_type(window) != GTK_WINDOW_TOPLEVEL) {
      continue;
    }
    if (gtk_window_is_active(window)) {
      owner = window;
      break;
    }
    if (!owner) owner = window;
  }
  g_list_free(windows);
  return owner;
}

// GTK opened on the default display; false when there is no display.
bool HaveDisplay() { return gdk_display_get_default() || gtk_init_check(nullptr, nullptr); }

}  // namespace

GlibSystem::GlibSystem(CDrive drive) : drive_(std::move(drive)) {}

std::optional<Text> GlibSystem::GetModuleFileName() {
  GText path(g_file_read_link("/proc/self/exe", nullptr));
  if (!path) return std::nullopt;
  GText utf8(g_filename_to_utf8(path.get(), -1, nullptr, nullptr, nullptr));
  return FromUtf8(utf8 ? utf8.get() : path.get());
}

ScreenSize GlibSystem::GetScreenSize() {
  if (!HaveDisplay()) return {};
  GdkDisplay* display = gdk_display_get_default();
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor && gdk_display_get_n_monitors(display) > 0) {
    monitor = gdk_display_get_monitor(display, 0);
  }
  if (!monitor) return {};
  GdkRectangle geometry{};
  gdk_monitor_get_geometry(monitor, &geometry);
  return {geometry.width, geometry.height};
}

void GlibSystem::MessageBox(TextView text) {
  // Line breaks are written "\r\n" in the program's messages; a label shows
  // a lone "\r" as a glyph.
  const std::string shown = ToUtf8(Replace(text, u"\r\n", u"\n"));
  if (!HaveDisplay()) {
    g_printerr("%s: %s\n", ToUtf8(res::kAppName).c_str(), shown.c_str());
    return;
  }
  GtkWindow* owner = OwnerWindow();
  // The text goes in as an argument, never as the format.
  GtkWidget* dialog = gtk_message_dialog_new(
      owner, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      GTK_MESSAGE_WARNING, GTK_BUTTONS_OK, "%s", shown.c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), ToUtf8(res::kAppName).c_str());
  // GTK 3 draws no icon for the message type any more: the warning sign goes
  // beside the text by hand, where GTK once put it.
  GtkWidget* textArea = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog));
  GtkWidget* row = gtk_widget_get_parent(textArea);
  if (row != nullptr && GTK_IS_BOX(row)) {
    GtkWidget* icon = gtk_image_new_from_icon_name("dialog-warning", GTK_ICON_SIZE_DIALOG);
    gtk_widget_set_valign(icon, GTK_ALIGN_START);
    gtk_box_pack_start(GTK_BOX(row), icon, FALSE, FALSE, 0);
    gtk_box_reorder_child(GTK_BOX(row), icon, 0);
    gtk_widget_show(icon);
  }
  gtk_dialog_run(GTK_DIALOG(dialog));
  gtk_widget_destroy(dialog);
}

std::optional<std::string> UriToOpen(const CDrive& drive, TextView file) {
  if (std::optional<NativePath> native = drive.Map(file)) {
    GText uri(g_filename_to_uri(native->path.c_str(), nullptr, nullptr));
    if (!uri) return std::nullopt;
    return std::string(uri.get());
  }
  const std::string text = ToUtf8(file);
  GText scheme(g_uri_parse_scheme(text.c_str()));
  // A one-letter "scheme" is a drive letter that names nothing here.
  if (!scheme || std::string(scheme.get()).size() < 2) return std::nullopt;
  return text;
}

void GlibSystem::ShellOpen(TextView file, int /*show*/) {
  const std::optional<std::string> uri = UriToOpen(drive_, file);
  if (!uri) return;
  std::unique_ptr<GAppLaunchContext, GObjectDeleter> context;
  if (GdkDisplay* display = gdk_display_get_default()) {
    context.reset(G_APP_LAUNCH_CONTEXT(gdk_display_get_app_launch_context(display)));
  }
  GError* error = nullptr;
  g_app_info_launch_default_for_uri(uri->c_str(), context.get(), &error);
  IgnoreError(error);
}

std::string GlibSystem::ToProgramText(TextView program) { return ToUtf8(program); }

void GlibSystem::StartProgram(const std::string& commandLine, int /*show*/) {
  // Split as the started program's runtime would split it on Windows: an
  // apostrophe or a "#" in a path is part of the path, not shell syntax.
  std::vector<std::string> words = gtk::SplitWindowsCommandLine(commandLine);
  if (words.empty()) return;
  if (ClassifyProgramPath(FromUtf8(words[0])).kind == ProgramPath::Kind::kDriveC) {
    std::optional<NativePath> native = drive_.Map(FromUtf8(words[0]));
    if (!native) return;
    words[0] = std::move(native->path);
  }
  std::vector<gchar*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  // Without G_SPAWN_DO_NOT_REAP_CHILD GLib lets the program go its own way:
  // it is not waited for and leaves no zombie behind.
  GError* error = nullptr;
  g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr,
                &error);
  IgnoreError(error);
}

void GlibSystem::Sleep(int milliseconds) {
  if (milliseconds > 0) g_usleep(static_cast<gulong>(milliseconds) * 1000);
}

Text GlibSystem::DecodeCodePage932(std::string_view bytes) {
  GIConv converter = g_iconv_open("UTF-8", "CP932");
  if (converter == reinterpret_cast<GIConv>(-1)) converter = g_iconv_open("UTF-8", "SHIFT_JIS");
  if (converter == reinterpret_cast<GIConv>(-1)) {
    // No converter at all: ASCII is the same in both, the rest is unknown.
    Text out;
    for (const char c : bytes) out += static_cast<unsigned char>(c) < 0x80 ? char16_t(c) : u'\uFFFD';
    return out;
  }
  std::string utf8;
  char* in = const_cast<char*>(bytes.data());
  gsize inLeft = bytes.size();
  char chunk[1024];
  while (inLeft > 0) {
    char* out = chunk;
    gsize outLeft = sizeof chunk;
    const gsize converted = g_iconv(converter, &in, &inLeft, &out, &outLeft);
    utf8.append(chunk, static_cast<std::size_t>(out - chunk));
    if (converted != static_cast<gsize>(-1) || errno == E2BIG) continue;
    // An invalid or cut-off sequence: one replacement character for its
    // first byte, then go on with the next.
    utf8 += "\xEF\xBF\xBD";
    ++in;
    --inLeft;
    g_iconv(converter, nullptr, nullptr, nullptr, nullptr);
  }
  g_iconv_close(converter);
  return FromUtf8(utf8);
}

}  // namespace zorvel
