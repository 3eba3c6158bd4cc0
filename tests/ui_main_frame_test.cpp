#include <gtest/gtest.h>

#include "fakes/fake_platform.h"
#include "fakes/fake_ui.h"
#include "res/build_settings.h"
#include "res/dialog_templates.h"
#include "res/strings.h"
#include "ui/main_frame.h"

namespace zorvel {
namespace {

using testing::FakeBrowserView;
using testing::FakeDialogRunner;
using testing::FakeDialogSession;
using testing::FakeFrameWindow;
using testing::FakePlatform;

class MainFrameTest : public ::testing::Test {
 protected:
  MainFrameTest() {
    state.m_rcWindow = {30, 30, 960, 1050};
    state.m_strHomeAddress = u"http://menu.example/home.html";
    window.activeBrowser = &browser;
  }
  std::vector<std::string> Log() const { return fp.log.calls; }

  FakePlatform fp;
  ZorvelState state;
  FakeFrameWindow window{fp.log};
  FakeBrowserView browser{fp.log};
  FakeDialogRunner dialogs{fp.log};
  CMainFrame frame{window, state, fp.platform, dialogs};
};

TEST_F(MainFrameTest, CreationRemovesTheMenuBarAndPutsTheAddressEntryFirstInTheSystemMenu) {
  window.systemMenu.push_back({0xF010, u"移動"});
  EXPECT_EQ(frame.OnCreate(), 0);
  EXPECT_EQ(Log(), (std::vector<std::string>{"Frame.CreateClientArea", "Frame.RemoveMenuBar",
                                             "Frame.InsertSystemMenuItem 0 256 アドレス指定"}));
  ASSERT_EQ(window.systemMenu.size(), 2u);
  EXPECT_EQ(window.systemMenu[0].id, 256u);
  EXPECT_EQ(window.systemMenu[0].text, u"アドレス指定");
}

TEST_F(MainFrameTest, CreationFailsWhenTheBaseCreationFails) {
  window.createClientAreaResult = false;
  EXPECT_EQ(frame.OnCreate(), -1);
  EXPECT_EQ(Log(), std::vector<std::string>{"Frame.CreateClientArea"});
}

TEST_F(MainFrameTest, AFrameWithoutSystemMenuIsStillCreated) {
  window.hasSystemMenu = false;
  EXPECT_EQ(frame.OnCreate(), 0);
  EXPECT_TRUE(window.systemMenu.empty());
}

TEST_F(MainFrameTest, MovingAndSizingRecordTheProposedRectangle) {
  frame.OnMoving({100, 200, 900, 700});
  EXPECT_EQ(state.m_rcWindow, (WindowRect{100, 200, 900, 700}));
  frame.OnSizing({-10, -1900, -1000, 500});
  EXPECT_EQ(state.m_rcWindow, (WindowRect{-10, -1900, -1000, 500}));
  EXPECT_TRUE(Log().empty()) << "recording moves nothing";
}

TEST_F(MainFrameTest, ClosingAfterADragSavesTheLastProposedRectangleThenCloses) {
  frame.OnMoving({100, 200, 900, 700});
  frame.OnMoving({110, 210, 910, 710});
  frame.OnClose();
  EXPECT_EQ(Log(), (std::vector<std::string>{
                       "WriteProfileInt Zorvel TOP 110", "WriteProfileInt Zorvel LEFT 210",
                       "WriteProfileInt Zorvel RIGHT 910", "WriteProfileInt Zorvel BOTTOM 710",
                       "Frame.CloseFrame"}));
}

TEST_F(MainFrameTest, ClosingWithoutADragWritesBackTheLoadedRectangle) {
  frame.OnClose();
  EXPECT_EQ(fp.log.Matching("WriteProfileInt"),
            (std::vector<std::string>{
                "WriteProfileInt Zorvel TOP 30", "WriteProfileInt Zorvel LEFT 30",
                "WriteProfileInt Zorvel RIGHT 960", "WriteProfileInt Zorvel BOTTOM 1050"}));
}

TEST_F(MainFrameTest, FocusPassesToTheViewThenPutsTheFrameBackInItsBand) {
  struct Case {
    bool topMost;
    const char* placed;
  };
  for (const Case& c : {Case{false, "Frame.SetWindowPos TOP 30 30 930 1020"},
                        Case{true, "Frame.SetWindowPos TOPMOST 30 30 930 1020"}}) {
    fp.log.Clear();
    state.m_bTopMost = c.topMost;
    frame.OnSetFocus();
    EXPECT_EQ(Log(), (std::vector<std::string>{"Frame.FocusActiveView", c.placed}));
  }
}

TEST_F(MainFrameTest, FocusUndoesAMoveThatCameWithoutADrag) {
  // A maximise reports no drag: the rectangle stays, and the next focus gain
  // puts the frame back on it.
  frame.OnMoving({100, 200, 900, 700});
  frame.OnSetFocus();
  EXPECT_EQ(window.placedAt, (WindowRect{100, 200, 900, 700}));
  EXPECT_EQ(window.band, ZOrderBand::kTop);
}

TEST_F(MainFrameTest, AddressCommandOffersTheServerRootAndNavigatesToTheConfirmedAddress) {
  dialogs.user = [](FakeDialogSession& s) { return s.PressOk() ? kIdOk : kIdCancel; };
  frame.OnSysCommand(256, 0);

  const Text offered = Text(u"http://") + build::kDefaultHost;
  EXPECT_EQ(dialogs.openedWith.texts[res::kIdcAddressEdit], offered);
  EXPECT_EQ(state.m_strHomeAddress, offered);
  EXPECT_EQ(Log(), (std::vector<std::string>{"Dialog.DoModal 310", "Dialog.End 1",
                                             "View.Navigate2 " + testing::Utf8(offered),
                                             "View.Invalidate 1", "Frame.DefaultSysCommand 256 0"}));
}

TEST_F(MainFrameTest, AddressCommandTakesTheTypedTextUnchecked) {
  for (const Text& typed : {Text(u" https://other.example/menu "), Text()}) {
    fp.log.Clear();
    dialogs.user = FakeDialogRunner::TypeAndConfirm(res::kIdcAddressEdit, typed);
    frame.OnSysCommand(256, 0);
    EXPECT_EQ(state.m_strHomeAddress, typed);
    EXPECT_EQ(browser.navigations.back(), typed);
  }
}

TEST_F(MainFrameTest, CancellingTheAddressDialogChangesNothing) {
  dialogs.user = FakeDialogRunner::TypeAndCancel(res::kIdcAddressEdit, u"http://typed.example/");
  frame.OnSysCommand(256, 0);
  EXPECT_EQ(state.m_strHomeAddress, u"http://menu.example/home.html");
  EXPECT_TRUE(browser.navigations.empty());
  EXPECT_EQ(fp.log.Count("View.Invalidate"), 0);
  EXPECT_EQ(fp.log.Count("Frame.DefaultSysCommand 256"), 1);
}

TEST_F(MainFrameTest, OtherSystemCommandsOnlyTakeTheBaseHandling) {
  // 257 is not the address command: the low bits are not masked off.
  for (unsigned id : {0xF010u, 0xF060u, 257u, 0x0100u + 0x10u}) {
    fp.log.Clear();
    frame.OnSysCommand(id, 7);
    EXPECT_EQ(Log(), std::vector<std::string>{"Frame.DefaultSysCommand " + std::to_string(id) + " 7"});
  }
  EXPECT_EQ(dialogs.runs, 0);
}

}  // namespace
}  // namespace zorvel
