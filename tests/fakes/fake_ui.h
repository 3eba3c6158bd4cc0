// Recording fakes of the window-shell seam: the frame's native window, the
// browser, the dialog runner and the application framework.  Every call is
// appended to the shared CallLog of fake_platform.h (prefixes "Frame.",
// "View.", "Dialog.", "Fw."), so a test sees the order across the platform
// services and the window shell together.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "platform/app_framework.h"

namespace zorvel::testing {

std::string BandName(ZOrderBand band);

class FakeBrowserView : public IBrowserView {
 public:
  explicit FakeBrowserView(CallLog& log) : log_(log) {}
  std::vector<Text> navigations;
  // What GetSource hands out; nullopt: no document.
  std::optional<Text> source;
  // What the base message handling answers (an accelerator key, say).
  bool defaultPreTranslateResult = false;

  void Navigate2(TextView url) override;
  bool GetSource(Text& out) override;
  void Invalidate(bool erase) override;
  bool DefaultPreTranslateMessage(const InputMessage& message) override;
  void ExecCommand(BrowserCommand command) override;

 private:
  CallLog& log_;
};

class FakeFrameWindow : public IFrameWindow {
 public:
  explicit FakeFrameWindow(CallLog& log) : log_(log) {}
  bool createClientAreaResult = true;
  bool hasSystemMenu = true;
  // Runs inside CreateClientArea when it succeeds (the framework's view
  // creation).
  std::function<void()> onCreateClientArea;
  IBrowserView* activeBrowser = nullptr;
  struct MenuItem {
    unsigned id;
    Text text;
  };
  std::vector<MenuItem> systemMenu;  // inserted items, in menu order
  std::optional<WindowRect> placedAt;
  std::optional<ZOrderBand> band;
  Text title;

  bool CreateClientArea() override;
  void RemoveMenuBar() override;
  bool InsertSystemMenuItem(int position, unsigned commandId, TextView text) override;
  void FocusActiveView() override;
  void SetWindowPos(ZOrderBand band, const WindowRect& rect) override;
  void DefaultSysCommand(unsigned commandId, std::intptr_t lParam) override;
  void CloseFrame() override;
  IBrowserView* GetActiveBrowser() override { return activeBrowser; }
  void ShowWindow(int show) override;
  void UpdateWindow() override;
  void DragAcceptFiles(bool accept) override;
  void SetWindowText(TextView title) override;

 private:
  CallLog& log_;
};

// The controls of a dialog the fake runner shows.
class FakeDialogControls : public IDialogControls {
 public:
  std::map<int, Text> texts;
  std::map<int, int> limits;

  // The user types (or pastes) `text` over the field's content; the edit
  // field's limit cuts what does not fit, as the real field does.
  void Type(int controlId, TextView text);

  Text GetItemText(int controlId) override;
  void SetItemText(int controlId, TextView text) override;
  void LimitText(int controlId, int maxChars) override;
};

struct FakeDialogSession {
  const DialogTemplate& dialog;
  IDialogEvents& events;
  FakeDialogControls& controls;
  // OK: true when the dialog ended with it.
  bool PressOk() { return events.OnOK(controls); }
};

class FakeDialogRunner : public IDialogRunner {
 public:
  explicit FakeDialogRunner(CallLog& log) : log_(log) {}
  // Plays the user once the dialog is open and returns the dialog's result.
  // Unset: the user closes it at once (kIdCancel).
  std::function<int(FakeDialogSession&)> user;
  // The controls as the last dialog opened with them.
  FakeDialogControls openedWith;
  int runs = 0;

  int DoModal(const DialogTemplate& dialog, IDialogEvents& events) override;

  // Users: type `text` into `controlId` and press OK (cancel when OK is
  // refused); type `text` and cancel.
  static std::function<int(FakeDialogSession&)> TypeAndConfirm(int controlId, Text text);
  static std::function<int(FakeDialogSession&)> TypeAndCancel(int controlId, Text text);

 private:
  CallLog& log_;
};

// The single-document framework, reduced to what the program asks of it.
// ProcessShellCommand creates the document, the frame (whose OnCreate makes
// the client area, which creates the view) and runs the view's initial
// update, as the platform does.
class FakeAppFramework : public IAppFramework {
 public:
  explicit FakeAppFramework(CallLog& log) : dialogs(log), log_(log) {}

  bool oleInitResult = true;
  bool addDocTemplateResult = true;
  bool processShellCommandResult = true;
  bool frameCreateClientAreaResult = true;
  CommandLineInfo commandLine;
  int baseExitCode = 0;

  std::optional<DocTemplate> docTemplate;
  ICommandTarget* appCommands = nullptr;
  std::unique_ptr<IDocumentEvents> document;
  std::unique_ptr<FakeFrameWindow> frameWindow;
  std::unique_ptr<IFrameEvents> frame;
  std::unique_ptr<FakeBrowserView> browser;
  std::unique_ptr<IViewEvents> view;
  FakeDialogRunner dialogs;

  // Routes a command as the framework does: view, document, application.
  bool RouteCommand(unsigned commandId);

  void InitCommonControls(std::uint32_t structSize, std::uint32_t classes) override;
  bool BaseInitInstance() override;
  bool OleInit() override;
  void EnableControlContainer() override;
  void EnableTaskbarInteraction(bool enable) override;
  void LoadStdProfileSettings(int maxRecentFiles) override;
  bool AddDocTemplate(DocTemplate docTemplate) override;
  void SetAppCommandTarget(ICommandTarget* target) override;
  CommandLineInfo ParseCommandLine() override;
  void EnableShellOpen() override;
  void RegisterShellFileTypes(bool compat) override;
  bool ProcessShellCommand(const CommandLineInfo& commandLine) override;
  IFrameWindow* MainWindow() override;
  void OleTerm(bool justRevoke) override;
  int BaseExitInstance() override;
  IDialogRunner& Dialogs() override { return dialogs; }
  void OnFileNew() override;
  void OnFileOpen() override;
  void OnFileSave() override;
  void OnFilePrintSetup() override;
  void OnAppExit() override;

 private:
  CallLog& log_;
};

}  // namespace zorvel::testing
