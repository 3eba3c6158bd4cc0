#include <gtest/gtest.h>

#include "app/home_address_file.h"
#include "app/zorvel_app.h"
#include "fakes/fake_platform.h"
#include "fakes/fake_ui.h"
#include "res/accelerators.h"
#include "res/dialog_templates.h"
#include "res/strings.h"

namespace zorvel {
namespace {

using testing::FakeAppFramework;
using testing::FakeDialogRunner;
using testing::FakePlatform;
using testing::Utf8;

// The executable C:\Tools\Menu\zorvel.exe (the fake's module path) runs
// under the tag <ZORVEL>, without a root.addr.
class InstanceInitTest : public ::testing::Test {
 protected:
  InstanceInitTest() : app(fp.platform) { fp.log.Clear(); }

  bool Ran(const std::string& prefix) const { return fp.log.Count(prefix) > 0; }

  FakePlatform fp;
  CZorvelApp app;
  FakeAppFramework framework{fp.log};
};

TEST_F(InstanceInitTest, StartsInOrderAndShowsTheWindowUnderTheProgramTag) {
  ASSERT_EQ(app.m_strProgramTag, u"<ZORVEL>");
  const std::string home = Utf8(DefaultHomeAddressUnopenable());
  ASSERT_EQ(Utf8(app.m_strHomeAddress), home);

  EXPECT_TRUE(app.InitInstance(framework));
  EXPECT_EQ(fp.log.calls,
            (std::vector<std::string>{
                "Fw.InitCommonControls 8 255",
                "Fw.BaseInitInstance",
                "Fw.OleInit",
                "Fw.EnableControlContainer",
                "Fw.EnableTaskbarInteraction 0",
                "FindWindowByTitle <ZORVEL>",
                "SetRegistryKey BRANTEX,Inc. Zorvel",
                "Fw.LoadStdProfileSettings 4",
                "GetScreenSize",
                "GetProfileInt Zorvel TOP 30",
                "GetProfileInt Zorvel LEFT 30",
                "GetProfileInt Zorvel RIGHT 960",
                "GetProfileInt Zorvel BOTTOM 1050",
                "Fw.AddDocTemplate 128",
                "Fw.SetAppCommandTarget set",
                "Fw.ParseCommandLine",
                "Fw.EnableShellOpen",
                "Fw.RegisterShellFileTypes 1",
                "Fw.ProcessShellCommand ",
                "Frame.CreateClientArea",
                "Frame.RemoveMenuBar",
                "Frame.InsertSystemMenuItem 0 256 アドレス指定",
                "View.Navigate2 " + home,
                "Frame.ShowWindow 5",
                "Frame.UpdateWindow",
                "Frame.DragAcceptFiles 1",
                "Frame.SetWindowText <ZORVEL>",
            }));
  EXPECT_EQ(app.m_rcWindow, (WindowRect{30, 30, 960, 1050}));
  EXPECT_EQ(framework.docTemplate->documentString,
            TextView(u"Zorvel\n\nZorvel\nZorvel Files (*.zorvel)\n.zorvel\nZorvel.Document\n"
                     u"Zorvel.Document"));
}

TEST_F(InstanceInitTest, TheStoredRectangleIsLoadedAndTakenOnTheFirstFocus) {
  fp.profile.values["BRANTEX,Inc.\\Zorvel\\Zorvel\\TOP"] = -10;
  fp.profile.values["BRANTEX,Inc.\\Zorvel\\Zorvel\\LEFT"] = -1900;
  fp.profile.values["BRANTEX,Inc.\\Zorvel\\Zorvel\\RIGHT"] = -1000;
  fp.profile.values["BRANTEX,Inc.\\Zorvel\\Zorvel\\BOTTOM"] = 700;
  ASSERT_TRUE(app.InitInstance(framework));
  EXPECT_EQ(app.m_rcWindow, (WindowRect{-10, -1900, -1000, 700}));

  fp.log.Clear();
  framework.frame->OnSetFocus();
  EXPECT_EQ(fp.log.Matching("Frame.SetWindowPos"),
            std::vector<std::string>{"Frame.SetWindowPos TOP -1900 -10 900 710"});
}

TEST_F(InstanceInitTest, ASecondInstanceBringsTheRunningOneForwardAndEnds) {
  fp.windows.windows = {{11, u"AutoCAD 2024", false}, {77, u"<ZORVEL>", true}};
  EXPECT_FALSE(app.InitInstance(framework));
  EXPECT_EQ(fp.log.Matching("SetForegroundWindow"), std::vector<std::string>{"SetForegroundWindow 77"});
  EXPECT_EQ(fp.log.Matching("RestoreWindow"), std::vector<std::string>{"RestoreWindow 77"});
  EXPECT_FALSE(fp.windows.windows[1].iconic);
  // Nothing read from the registry, no window of its own.
  EXPECT_FALSE(Ran("SetRegistryKey"));
  EXPECT_FALSE(Ran("GetProfileInt"));
  EXPECT_FALSE(Ran("Fw.AddDocTemplate"));
  EXPECT_EQ(framework.MainWindow(), nullptr);

  fp.log.Clear();
  EXPECT_EQ(app.ExitInstance(framework), 0);
  EXPECT_EQ(fp.log.Matching("Fw.Ole"), std::vector<std::string>{"Fw.OleTerm 0"});
}

TEST_F(InstanceInitTest, AnotherExecutableNameIsNotARunningInstance) {
  fp.windows.windows = {{77, u"<ZORVEL2>", false}, {78, u"<ZORVEL> ", false}};
  EXPECT_TRUE(app.InitInstance(framework));
  EXPECT_FALSE(Ran("SetForegroundWindow"));
}

TEST_F(InstanceInitTest, ComponentLibraryFailureIsReportedBeforeAnythingElse) {
  framework.oleInitResult = false;
  fp.windows.windows = {{77, u"<ZORVEL>", false}};
  EXPECT_FALSE(app.InitInstance(framework));
  EXPECT_EQ(fp.system.messages, std::vector<Text>{res::kMsgOleInitFailed});
  EXPECT_FALSE(Ran("FindWindowByTitle"));
  EXPECT_FALSE(Ran("SetRegistryKey"));
  EXPECT_FALSE(Ran("GetProfileInt"));
  EXPECT_FALSE(Ran("Frame."));
}

TEST_F(InstanceInitTest, TemplateOrCommandLineFailureEndsWithoutAWindow) {
  struct Case {
    bool templateOk;
    bool processOk;
    bool frameOk;
  };
  for (const Case& c : {Case{false, true, true}, Case{true, false, true}, Case{true, true, false}}) {
    FakePlatform platform;
    CZorvelApp fresh(platform.platform);
    FakeAppFramework fw(platform.log);
    fw.addDocTemplateResult = c.templateOk;
    fw.processShellCommandResult = c.processOk;
    fw.frameCreateClientAreaResult = c.frameOk;
    EXPECT_FALSE(fresh.InitInstance(fw));
    EXPECT_EQ(platform.log.Count("Frame.ShowWindow"), 0);
    EXPECT_EQ(platform.log.Count("Frame.SetWindowText"), 0);
    EXPECT_TRUE(platform.system.messages.empty());
    EXPECT_EQ(fresh.ExitInstance(fw), 0);
  }
}

TEST_F(InstanceInitTest, ACommandLineThatCreatesNoWindowEndsTheProgram) {
  // The platform's embedding switches succeed without a main window; with
  // nothing to show, the program ends instead of running invisibly.
  framework.commandLine.shellCommand = CommandLineInfo::ShellCommand::kFileNothing;
  EXPECT_FALSE(app.InitInstance(framework));
  EXPECT_EQ(framework.MainWindow(), nullptr);
  EXPECT_FALSE(Ran("Frame."));
}

TEST_F(InstanceInitTest, ExitInstanceEndsTheComponentLibrariesThenReturnsTheBaseResult) {
  ASSERT_TRUE(app.InitInstance(framework));
  fp.log.Clear();
  framework.baseExitCode = 3;
  EXPECT_EQ(app.ExitInstance(framework), 3);
  EXPECT_EQ(fp.log.calls, (std::vector<std::string>{"Fw.SetAppCommandTarget none", "Fw.OleTerm 0",
                                                    "Fw.BaseExitInstance"}));
}

TEST_F(InstanceInitTest, ClosingTheWindowSavesTheRectangleRecordedDuringADrag) {
  ASSERT_TRUE(app.InitInstance(framework));
  framework.frame->OnMoving({100, 200, 900, 700});
  fp.log.Clear();
  framework.frame->OnClose();
  EXPECT_EQ(fp.log.calls, (std::vector<std::string>{
                              "WriteProfileInt Zorvel TOP 100", "WriteProfileInt Zorvel LEFT 200",
                              "WriteProfileInt Zorvel RIGHT 900", "WriteProfileInt Zorvel BOTTOM 700",
                              "Frame.CloseFrame"}));
  EXPECT_EQ(fp.profile.values["BRANTEX,Inc.\\Zorvel\\Zorvel\\LEFT"], 200);
}

TEST_F(InstanceInitTest, CommandsReachTheViewTheDocumentOrTheApplication) {
  ASSERT_TRUE(app.InitInstance(framework));
  struct Case {
    unsigned id;
    bool handled;
    const char* call;  // the one call it makes, or "" for none
  };
  const Case cases[] = {
      {res::kIdAppAbout, true, "Dialog.DoModal 100"},
      {res::kIdFileOpen, true, "Fw.OnFileOpen"},
      {res::kIdFilePrintSetup, true, "Fw.OnFilePrintSetup"},
      {res::kIdAppExit, true, "Fw.OnAppExit"},
      {res::kIdFileSave, true, "Fw.OnFileSave"},
      {res::kIdFilePrint, true, "View.ExecCommand Print"},
      {res::kIdEditCopy, true, "View.ExecCommand Copy"},
      {res::kIdEditUndo, false, ""},
  };
  for (const Case& c : cases) {
    fp.log.Clear();
    EXPECT_EQ(framework.RouteCommand(c.id), c.handled) << c.id;
    if (*c.call)
      EXPECT_EQ(fp.log.Count(c.call), 1) << c.id;
    else
      EXPECT_TRUE(fp.log.calls.empty()) << c.id;
  }
}

TEST_F(InstanceInitTest, ANewDocumentReloadsTheHomeAddressChosenInTheDialog) {
  ASSERT_TRUE(app.InitInstance(framework));
  framework.dialogs.user = FakeDialogRunner::TypeAndConfirm(res::kIdcAddressEdit, u"http://new.example/");
  framework.frame->OnSysCommand(256, 0);
  fp.log.Clear();
  EXPECT_TRUE(framework.RouteCommand(res::kIdFileNew));
  EXPECT_EQ(fp.log.Matching("View.Navigate2"),
            std::vector<std::string>{"View.Navigate2 http://new.example/"});
}

}  // namespace
}  // namespace zorvel
