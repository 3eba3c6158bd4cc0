// The platform's application framework, as instance initialisation and the
// application's commands use it: component libraries, the single-document
// framework (document template, command line, shell registration), the main
// window, modal dialogs.  The portable application (app/zorvel_app.h)
// decides the order; the backend only acts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/browser_view.h"
#include "platform/dialogs.h"
#include "platform/frame_window.h"
#include "text/text.h"

namespace zorvel {

// The portable document's handlers, called by the backend's document
// framework.
class IDocumentEvents {
 public:
  virtual ~IDocumentEvents() = default;
  // A new document (start-up, the new command).  False: the new document
  // fails.
  virtual bool OnNewDocument() = 0;
  // What a saved document file holds.
  virtual std::vector<std::uint8_t> SaveContent() = 0;
  // An opened document file's bytes.  False: the open fails.
  virtual bool LoadContent(std::span<const std::uint8_t> content) = 0;
  // A command routed to the document after the view.  True when handled.
  virtual bool OnCmdMsg(unsigned commandId) = 0;
};

// Anything that handles commands: the application's command table.
class ICommandTarget {
 public:
  virtual ~ICommandTarget() = default;
  virtual bool OnCmdMsg(unsigned commandId) = 0;
};

// A single-document template: the resources under `resourceId` (menu,
// icon, accelerator table, document string) and the three run-time classes,
// given as factories.  The backend creates the document, then the frame
// (whose OnCreate makes it create the client area), then the view inside it,
// owns all three and destroys them together.  Commands from the
// accelerator table go to the active view, then the document, then the
// application's command table; one that nobody handles is used up.
struct DocTemplate {
  int resourceId = 0;
  TextView documentString;
  std::function<std::unique_ptr<IDocumentEvents>()> createDocument;
  std::function<std::unique_ptr<IFrameEvents>(IFrameWindow& window)> createFrame;
  std::function<std::unique_ptr<IViewEvents>(IBrowserView& browser, IFrameWindow& parent)>
      createView;
};

// The platform's standard command line.
struct CommandLineInfo {
  enum class ShellCommand {
    kFileNew,      // no arguments: a new empty document
    kFileOpen,     // a file name: open it as the document
    kFilePrint,
    kFilePrintTo,
    kFileDde,
    kAppRegister,
    kAppUnregister,
    kRestartByRestartManager,
    kFileNothing,
  };
  ShellCommand shellCommand = ShellCommand::kFileNew;
  Text fileName;
};

class IAppFramework {
 public:
  virtual ~IAppFramework() = default;

  // InitCommonControlsEx with the structure size and the class bits.
  virtual void InitCommonControls(std::uint32_t structSize, std::uint32_t classes) = 0;
  // The platform's base InitInstance (restart-manager registration).
  virtual bool BaseInitInstance() = 0;
  // AfxOleInit: false when the component libraries cannot be initialised.
  virtual bool OleInit() = 0;
  // The frame and view can host the browser control.
  virtual void EnableControlContainer() = 0;
  virtual void EnableTaskbarInteraction(bool enable) = 0;
  // The recent-file list keeps `maxRecentFiles` entries.
  virtual void LoadStdProfileSettings(int maxRecentFiles) = 0;
  // Creates the template and adds it to the application; false when it
  // cannot be created.
  virtual bool AddDocTemplate(DocTemplate docTemplate) = 0;
  // The application's command table: where commands that neither the view
  // nor the document handled go.
  virtual void SetAppCommandTarget(ICommandTarget* target) = 0;
  virtual CommandLineInfo ParseCommandLine() = 0;
  // The shell may ask the running program to open a document.
  virtual void EnableShellOpen() = 0;
  // Registers the document type with the shell (with the compatibility
  // entries when `compat`).
  virtual void RegisterShellFileTypes(bool compat) = 0;
  // Carries out the command line: creates the document, the main frame and
  // the view for kFileNew and kFileOpen.  False: the program is to end.
  virtual bool ProcessShellCommand(const CommandLineInfo& commandLine) = 0;
  // The main frame's window; null until ProcessShellCommand created it.
  virtual IFrameWindow* MainWindow() = 0;
  // AfxOleTerm.
  virtual void OleTerm(bool justRevoke) = 0;
  // The platform's base ExitInstance: the process exit code.
  virtual int BaseExitInstance() = 0;
  virtual IDialogRunner& Dialogs() = 0;

  // The platform's handlers of the application's standard commands.
  virtual void OnFileNew() = 0;         // a new document; the view's initial update follows
  virtual void OnFileOpen() = 0;        // file-open dialog, then open that file as the document
  virtual void OnFileSave() = 0;        // save, asking for a file name the first time
  virtual void OnFilePrintSetup() = 0;  // the printer setup dialog
  virtual void OnAppExit() = 0;         // closes the main frame as its close box does
};

}  // namespace zorvel
