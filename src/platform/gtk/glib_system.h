// GLib, GIO and GTK3: the process-level services of the Linux program.  The
// executable's path from /proc/self/exe, the primary monitor's size from
// GDK, message boxes as GtkMessageDialog, documents opened with the desktop's
// default application (GIO), programs started with g_spawn and no shell, and
// code page 932 text decoded with GLib's iconv.
#pragma once

#include "platform/gtk/c_drive.h"
#include "platform/system.h"

namespace zorvel {

// What ShellOpen hands to the desktop for `file`: the file URI of a C: path
// or of a native absolute path, a URI with a scheme of two or more letters
// as it is ("https://...", "mailto:..."); nullopt for anything else (other
// drives, relative paths).
std::optional<std::string> UriToOpen(const CDrive& drive, TextView file);

class GlibSystem : public ISystem {
 public:
  // `drive`: where C: paths of opened documents and started programs lie.
  explicit GlibSystem(CDrive drive);

  std::optional<Text> GetModuleFileName() override;
  // The full size of the primary monitor (of the first one when none is
  // marked primary), in GDK's pixels; 0 x 0 without a display.
  ScreenSize GetScreenSize() override;
  // Over the program's active window when it has one.  Without a display the
  // text goes to standard error, the only place left where it can be seen.
  void MessageBox(TextView text) override;
  // Opens UriToOpen(file) with the desktop's default application for it;
  // nothing when there is none.  The desktop places the new window itself,
  // so `show` has no effect.
  void ShellOpen(TextView file, int show) override;
  // UTF-8.
  std::string ToProgramText(TextView program) override;
  // The command line is split into words as a Windows program's runtime
  // splits it (SplitWindowsCommandLine: blanks separate, double quotes
  // group); nothing in it is run or expanded: no ";", "|", "$()", "*",
  // quotes of a shell or variables.  A first word that is a C: path is started from the drive's
  // folder; a bare name is looked up in PATH.  `show` has no effect.
  void StartProgram(const std::string& commandLine, int show) override;
  void Sleep(int milliseconds) override;
  // Windows-31J (CP932, so 0x5C is a backslash, not a yen sign); a byte that
  // does not decode becomes U+FFFD.
  Text DecodeCodePage932(std::string_view bytes) override;

 private:
  CDrive drive_;
};

}  // namespace zorvel
