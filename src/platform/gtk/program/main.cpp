// zorvel: the desktop program on Linux.  GTK3 + WebKitGTK show the menu
// page; Xlib reaches the CAD program's window; libcurl downloads; GLib keeps
// the settings, drive C: and the processes.  The X11 backend of GDK is
// required, since the program has to see other programs' windows.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/zorvel_app.h"
#include "platform/gtk/c_drive.h"
#include "platform/gtk/curl_internet.h"
#include "platform/gtk/gio_file_system.h"
#include "platform/gtk/gkeyfile_profile_store.h"
#include "platform/gtk/glib_system.h"
#include "platform/gtk/gtk_app_framework.h"
#include "platform/gtk/message_log_system.h"
#include "platform/gtk/x11_window_system.h"
#include "platform/platform.h"
#include "res/build_settings.h"

namespace {

constexpr const char* kUsage =
    "Usage: zorvel [FILE]\n"
    "\n"
    "Shows the Zorvel menu page (the home address from root.addr beside the\n"
    "program) and carries out the command links clicked on it.  FILE, a\n"
    "Zorvel document (*.zorvel), is opened as the document; the menu page\n"
    "loads all the same.  A second start brings the running window forward.\n"
    "\n"
    "Options:\n"
    "  --help       show this text\n"
    "  --version    show the version\n"
    "\n"
    "Environment:\n"
    "  DISPLAY            the X11 display (required; Wayland sessions need Xwayland)\n"
    "  ZORVEL_C_DRIVE     the folder that stands for drive C:\n"
    "                     (default $XDG_DATA_HOME/zorvel/c-drive)\n"
    "  ZORVEL_MESSAGE_LOG a file to which every message box's text is appended\n";

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("zorvel %s\n", zorvel::build::kVersion);
      return 0;
    }
  }

  // Other programs' windows (the CAD window, a running Zorvel) are X11
  // windows: the program works on an X display only.
  gdk_set_allowed_backends("x11");
  if (!gtk_init_check(&argc, &argv)) {
    const char* display = std::getenv("DISPLAY");
    std::fprintf(stderr,
                 "zorvel: cannot open the X11 display %s%s%s.\n"
                 "Zorvel needs an X11 display server (an X session, Xwayland, or Xvfb).\n",
                 display != nullptr ? "\"" : "(DISPLAY is not set", display != nullptr ? display : ")",
                 display != nullptr ? "\"" : "");
    return 1;
  }

  zorvel::CDrive drive(zorvel::CDrive::DefaultRootFolder());
  drive.EnsureRootExists();
  // The CAD link looks at the display the window is on, also when GTK was
  // given another one than $DISPLAY (--display).
  zorvel::X11WindowSystem::Options windowOptions;
  windowOptions.displayName = gdk_display_get_name(gdk_display_get_default());
  zorvel::X11WindowSystem windows(windowOptions);
  if (!windows.IsConnected()) {
    std::fprintf(stderr, "zorvel: cannot connect to the X11 display for the CAD link.\n");
    return 1;
  }
  zorvel::GlibSystem glibSystem(drive);
  zorvel::gtk::MessageLogSystem system(glibSystem,
                                       zorvel::gtk::MessageLogSystem::LogFileFromEnvironment());
  zorvel::GioFileSystem files(drive);
  zorvel::CurlInternet internet;
  zorvel::GKeyFileProfileStore profile(zorvel::GKeyFileProfileStore::DefaultKeyFilePath());
  zorvel::Platform platform{windows, system, files, internet, profile};

  zorvel::CZorvelApp app(platform);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  zorvel::gtk::GtkAppFramework framework(std::move(arguments), system);
  if (app.InitInstance(framework)) {
    framework.Run();
  } else {
    // No window of ours was shown (a second start only raised the running
    // one): end the launcher's start-up notification, or its busy cursor
    // would wait for a window that never comes.
    gdk_notify_startup_complete();
  }
  return app.ExitInstance(framework);
}
