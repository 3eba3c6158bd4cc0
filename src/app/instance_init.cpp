// Instance initialisation and its end: prepares the platform, refuses to
// run twice, loads the window rectangle, creates the document with its
// frame and view, and shows the window under the program tag.
#include <memory>

#include "app/app_command_table.h"
#include "app/window_placement_store.h"
#include "app/zorvel_app.h"
#include "res/accelerators.h"
#include "res/document_string.h"
#include "res/strings.h"
#include "ui/about_dlg.h"
#include "ui/main_frame.h"
#include "ui/zorvel_doc.h"
#include "ui/zorvel_view.h"

namespace zorvel {
namespace {

// InitCommonControlsEx: the structure's size and the Windows 95 set of
// common-control classes.
constexpr std::uint32_t kInitCommonControlsSize = 8;
constexpr std::uint32_t kAllWin95Classes = 0xFF;
constexpr int kRecentFileCount = 4;

}  // namespace

bool CZorvelApp::InitInstance(IAppFramework& framework) {
  framework.InitCommonControls(kInitCommonControlsSize, kAllWin95Classes);
  framework.BaseInitInstance();

  if (!framework.OleInit()) {
    platform_.system.MessageBox(res::kMsgOleInitFailed);
    return false;
  }
  framework.EnableControlContainer();
  framework.EnableTaskbarInteraction(false);

  // The title is the only mark of a running instance.  Nothing of this
  // start's command line is passed on to it.
  if (WindowHandle running = platform_.windows.FindWindowByTitle(m_strProgramTag)) {
    platform_.windows.SetForegroundWindow(running);
    platform_.windows.RestoreWindow(running);
    return false;
  }

  platform_.profile.SetRegistryKey(res::kRegistryCompany, res::kAppName);
  framework.LoadStdProfileSettings(kRecentFileCount);
  m_rcWindow = LoadWindowRect(platform_);

  IDialogRunner& dialogs = framework.Dialogs();
  DocTemplate docTemplate;
  docTemplate.resourceId = res::kMainResourceId;
  docTemplate.documentString = res::kDocumentString;
  docTemplate.createDocument = [&framework]() -> std::unique_ptr<IDocumentEvents> {
    return std::make_unique<CZorvelDoc>(framework);
  };
  docTemplate.createFrame = [this, &dialogs](IFrameWindow& window) -> std::unique_ptr<IFrameEvents> {
    return std::make_unique<CMainFrame>(window, *this, platform_, dialogs);
  };
  docTemplate.createView = [this](IBrowserView& browser,
                                  IFrameWindow& parent) -> std::unique_ptr<IViewEvents> {
    return std::make_unique<CZorvelView>(browser, parent, *this, platform_);
  };
  if (!framework.AddDocTemplate(std::move(docTemplate))) return false;
  commandTable_ = std::make_unique<AppCommandTable>(*this, framework);
  framework.SetAppCommandTarget(commandTable_.get());

  CommandLineInfo commandLine = framework.ParseCommandLine();
  framework.EnableShellOpen();
  framework.RegisterShellFileTypes(true);
  // Creates the document, the frame and the view; the view starts loading
  // the home address here.
  if (!framework.ProcessShellCommand(commandLine)) return false;

  IFrameWindow* mainWindow = framework.MainWindow();
  if (mainWindow == nullptr) return false;
  mainWindow->ShowWindow(kSwShow);
  mainWindow->UpdateWindow();
  mainWindow->DragAcceptFiles(true);
  mainWindow->SetWindowText(m_strProgramTag);
  return true;
}

int CZorvelApp::ExitInstance(IAppFramework& framework) {
  framework.SetAppCommandTarget(nullptr);
  commandTable_.reset();
  framework.OleTerm(false);
  return framework.BaseExitInstance();
}

void CZorvelApp::OnAppAbout(IAppFramework& framework) {
  CAboutDlg about(framework.Dialogs(), platform_.system);
  about.DoModal();
}

}  // namespace zorvel
