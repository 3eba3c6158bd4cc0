// GTK3: the application framework on Linux.  One document, one frame, one
// view, created together from the document template and destroyed
// together; the command line ("zorvel [FILE]"); the standard new, open,
// save, printer setup and exit commands; modal dialogs; and the GTK main
// loop, which runs until the main frame is closed.
#pragma once

#include <gtk/gtk.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app_framework.h"
#include "platform/gtk/gtk_dialogs.h"
#include "platform/gtk/gtk_frame_window.h"
#include "platform/system.h"

namespace zorvel::gtk {

class GtkAppFramework : public IAppFramework {
 public:
  // `arguments`: the command line after the program name, with GTK's own
  // options already taken out.  `system` shows the framework's messages.
  GtkAppFramework(std::vector<std::string> arguments, ISystem& system);
  ~GtkAppFramework() override;
  GtkAppFramework(const GtkAppFramework&) = delete;
  GtkAppFramework& operator=(const GtkAppFramework&) = delete;

  // Runs the main loop until the main frame has been closed.
  void Run();

  void InitCommonControls(std::uint32_t structSize, std::uint32_t classes) override;
  bool BaseInitInstance() override { return true; }
  bool OleInit() override { return true; }
  void EnableControlContainer() override {}
  void EnableTaskbarInteraction(bool enable) override;
  void LoadStdProfileSettings(int maxRecentFiles) override;
  bool AddDocTemplate(DocTemplate docTemplate) override;
  void SetAppCommandTarget(ICommandTarget* target) override { appTarget_ = target; }
  CommandLineInfo ParseCommandLine() override;
  void EnableShellOpen() override;
  void RegisterShellFileTypes(bool compat) override;
  bool ProcessShellCommand(const CommandLineInfo& commandLine) override;
  IFrameWindow* MainWindow() override { return frame_.get(); }
  void OleTerm(bool) override {}
  int BaseExitInstance() override { return 0; }
  IDialogRunner& Dialogs() override { return dialogs_; }

  void OnFileNew() override;
  void OnFileOpen() override;
  void OnFileSave() override;
  void OnFilePrintSetup() override;
  void OnAppExit() override;

 private:
  bool CreateDocumentAndFrame();
  // Opens a document file into the one document: its bytes go to the
  // document and the view starts again.  False (after a message) when the
  // file cannot be read or is not a regular file.
  bool OpenDocumentFile(const std::string& path);
  void RouteCommand(unsigned commandId);
  void InitialUpdate();
  void FrameClosed();

  std::vector<std::string> arguments_;
  ISystem& system_;
  std::optional<DocTemplate> template_;
  ICommandTarget* appTarget_ = nullptr;
  std::unique_ptr<IDocumentEvents> document_;
  std::unique_ptr<GtkFrameWindow> frame_;
  std::unique_ptr<IFrameEvents> frameEvents_;
  GtkDialogRunner dialogs_;
  GtkPageSetup* pageSetup_ = nullptr;
  GtkPrintSettings* printSettings_ = nullptr;
  // Where the document was opened from or last saved to; empty: saving asks.
  std::string documentPath_;
  bool loopRunning_ = false;
};

}  // namespace zorvel::gtk
