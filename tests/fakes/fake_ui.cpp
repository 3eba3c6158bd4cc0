#include "fakes/fake_ui.h"

namespace zorvel::testing {

namespace {

std::string RectArgs(const WindowRect& r) {
  // SetWindowPos's x, y, width, height.
  return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.Width()) +
         " " + std::to_string(r.Height());
}

const char* CommandName(BrowserCommand command) {
  switch (command) {
    case BrowserCommand::kPrint: return "Print";
    case BrowserCommand::kCut: return "Cut";
    case BrowserCommand::kCopy: return "Copy";
    case BrowserCommand::kPaste: return "Paste";
  }
  return "?";
}

}  // namespace

std::string BandName(ZOrderBand band) { return band == ZOrderBand::kTopMost ? "TOPMOST" : "TOP"; }

// --- browser -------------------------------------------------------------

void FakeBrowserView::Navigate2(TextView url) {
  log_.Add("View.Navigate2 " + Utf8(url));
  navigations.emplace_back(url);
}

bool FakeBrowserView::GetSource(Text& out) {
  log_.Add("View.GetSource");
  out = source.value_or(Text());
  return source.has_value();
}

void FakeBrowserView::Invalidate(bool erase) {
  log_.Add(std::string("View.Invalidate ") + (erase ? "1" : "0"));
}

bool FakeBrowserView::DefaultPreTranslateMessage(const InputMessage& message) {
  log_.Add("View.DefaultPreTranslateMessage " + std::to_string(message.message));
  return defaultPreTranslateResult;
}

void FakeBrowserView::ExecCommand(BrowserCommand command) {
  log_.Add(std::string("View.ExecCommand ") + CommandName(command));
}

// --- frame window --------------------------------------------------------

bool FakeFrameWindow::CreateClientArea() {
  log_.Add("Frame.CreateClientArea");
  if (!createClientAreaResult) return false;
  if (onCreateClientArea) onCreateClientArea();
  return true;
}

void FakeFrameWindow::RemoveMenuBar() { log_.Add("Frame.RemoveMenuBar"); }

bool FakeFrameWindow::InsertSystemMenuItem(int position, unsigned commandId, TextView text) {
  log_.Add("Frame.InsertSystemMenuItem " + std::to_string(position) + " " +
           std::to_string(commandId) + " " + Utf8(text));
  if (!hasSystemMenu) return false;
  if (position < 0 || position > static_cast<int>(systemMenu.size()))
    position = static_cast<int>(systemMenu.size());
  systemMenu.insert(systemMenu.begin() + position, MenuItem{commandId, Text(text)});
  return true;
}

void FakeFrameWindow::FocusActiveView() { log_.Add("Frame.FocusActiveView"); }

void FakeFrameWindow::SetWindowPos(ZOrderBand newBand, const WindowRect& rect) {
  log_.Add("Frame.SetWindowPos " + BandName(newBand) + " " + RectArgs(rect));
  placedAt = rect;
  band = newBand;
}

void FakeFrameWindow::DefaultSysCommand(unsigned commandId, std::intptr_t lParam) {
  log_.Add("Frame.DefaultSysCommand " + std::to_string(commandId) + " " + std::to_string(lParam));
}

void FakeFrameWindow::CloseFrame() { log_.Add("Frame.CloseFrame"); }

void FakeFrameWindow::ShowWindow(int show) { log_.Add("Frame.ShowWindow " + std::to_string(show)); }

void FakeFrameWindow::UpdateWindow() { log_.Add("Frame.UpdateWindow"); }

void FakeFrameWindow::DragAcceptFiles(bool accept) {
  log_.Add(std::string("Frame.DragAcceptFiles ") + (accept ? "1" : "0"));
}

void FakeFrameWindow::SetWindowText(TextView text) {
  log_.Add("Frame.SetWindowText " + Utf8(text));
  title = Text(text);
}

// --- dialogs -------------------------------------------------------------

void FakeDialogControls::Type(int controlId, TextView text) {
  Text typed(text);
  auto limit = limits.find(controlId);
  if (limit != limits.end() && typed.size() > static_cast<std::size_t>(limit->second))
    typed.resize(static_cast<std::size_t>(limit->second));
  texts[controlId] = typed;
}

Text FakeDialogControls::GetItemText(int controlId) { return texts[controlId]; }

void FakeDialogControls::SetItemText(int controlId, TextView text) {
  // Like WM_SETTEXT, a text set by the program is not cut to the limit.
  texts[controlId] = Text(text);
}

void FakeDialogControls::LimitText(int controlId, int maxChars) { limits[controlId] = maxChars; }

int FakeDialogRunner::DoModal(const DialogTemplate& dialog, IDialogEvents& events) {
  log_.Add("Dialog.DoModal " + std::to_string(dialog.id));
  ++runs;
  FakeDialogControls controls;
  events.OnInitDialog(controls);
  openedWith = controls;
  FakeDialogSession session{dialog, events, controls};
  int result = user ? user(session) : kIdCancel;
  log_.Add("Dialog.End " + std::to_string(result));
  return result;
}

std::function<int(FakeDialogSession&)> FakeDialogRunner::TypeAndConfirm(int controlId, Text text) {
  return [controlId, text](FakeDialogSession& s) {
    s.controls.Type(controlId, text);
    return s.PressOk() ? kIdOk : kIdCancel;
  };
}

std::function<int(FakeDialogSession&)> FakeDialogRunner::TypeAndCancel(int controlId, Text text) {
  return [controlId, text](FakeDialogSession& s) {
    s.controls.Type(controlId, text);
    return kIdCancel;
  };
}

// --- framework -----------------------------------------------------------

bool FakeAppFramework::RouteCommand(unsigned commandId) {
  if (view && view->OnCmdMsg(commandId)) return true;
  if (document && document->OnCmdMsg(commandId)) return true;
  return appCommands && appCommands->OnCmdMsg(commandId);
}

void FakeAppFramework::InitCommonControls(std::uint32_t structSize, std::uint32_t classes) {
  log_.Add("Fw.InitCommonControls " + std::to_string(structSize) + " " + std::to_string(classes));
}

bool FakeAppFramework::BaseInitInstance() {
  log_.Add("Fw.BaseInitInstance");
  return true;
}

bool FakeAppFramework::OleInit() {
  log_.Add("Fw.OleInit");
  return oleInitResult;
}

void FakeAppFramework::EnableControlContainer() { log_.Add("Fw.EnableControlContainer"); }

void FakeAppFramework::EnableTaskbarInteraction(bool enable) {
  log_.Add(std::string("Fw.EnableTaskbarInteraction ") + (enable ? "1" : "0"));
}

void FakeAppFramework::LoadStdProfileSettings(int maxRecentFiles) {
  log_.Add("Fw.LoadStdProfileSettings " + std::to_string(maxRecentFiles));
}

bool FakeAppFramework::AddDocTemplate(DocTemplate t) {
  log_.Add("Fw.AddDocTemplate " + std::to_string(t.resourceId));
  if (!addDocTemplateResult) return false;
  docTemplate = std::move(t);
  return true;
}

void FakeAppFramework::SetAppCommandTarget(ICommandTarget* target) {
  log_.Add(std::string("Fw.SetAppCommandTarget ") + (target ? "set" : "none"));
  appCommands = target;
}

CommandLineInfo FakeAppFramework::ParseCommandLine() {
  log_.Add("Fw.ParseCommandLine");
  return commandLine;
}

void FakeAppFramework::EnableShellOpen() { log_.Add("Fw.EnableShellOpen"); }

void FakeAppFramework::RegisterShellFileTypes(bool compat) {
  log_.Add(std::string("Fw.RegisterShellFileTypes ") + (compat ? "1" : "0"));
}

bool FakeAppFramework::ProcessShellCommand(const CommandLineInfo& info) {
  log_.Add("Fw.ProcessShellCommand " + Utf8(info.fileName));
  if (!processShellCommandResult || !docTemplate) return false;
  // An embedding or automation start: the platform succeeds without
  // creating any document or window.
  if (info.shellCommand == CommandLineInfo::ShellCommand::kFileNothing) return true;
  document = docTemplate->createDocument();
  if (!document->OnNewDocument()) return false;
  frameWindow = std::make_unique<FakeFrameWindow>(log_);
  frameWindow->createClientAreaResult = frameCreateClientAreaResult;
  frameWindow->onCreateClientArea = [this] {
    browser = std::make_unique<FakeBrowserView>(log_);
    view = docTemplate->createView(*browser, *frameWindow);
    frameWindow->activeBrowser = browser.get();
  };
  frame = docTemplate->createFrame(*frameWindow);
  if (frame->OnCreate() == -1) {
    frame.reset();
    frameWindow.reset();
    return false;
  }
  view->OnInitialUpdate();
  return true;
}

IFrameWindow* FakeAppFramework::MainWindow() { return frameWindow.get(); }

void FakeAppFramework::OleTerm(bool justRevoke) {
  log_.Add(std::string("Fw.OleTerm ") + (justRevoke ? "1" : "0"));
}

int FakeAppFramework::BaseExitInstance() {
  log_.Add("Fw.BaseExitInstance");
  return baseExitCode;
}

void FakeAppFramework::OnFileNew() {
  log_.Add("Fw.OnFileNew");
  // The one document is reused and the view set up again.
  if (document && document->OnNewDocument() && view) view->OnInitialUpdate();
}

void FakeAppFramework::OnFileOpen() { log_.Add("Fw.OnFileOpen"); }
void FakeAppFramework::OnFileSave() { log_.Add("Fw.OnFileSave"); }
void FakeAppFramework::OnFilePrintSetup() { log_.Add("Fw.OnFilePrintSetup"); }
void FakeAppFramework::OnAppExit() { log_.Add("Fw.OnAppExit"); }

}  // namespace zorvel::testing
