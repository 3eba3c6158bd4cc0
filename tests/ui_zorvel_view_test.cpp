#include <gtest/gtest.h>

#include "fakes/fake_platform.h"
#include "fakes/fake_ui.h"
#include "res/accelerators.h"
#include "ui/zorvel_doc.h"
#include "ui/zorvel_view.h"

namespace zorvel {
namespace {

using testing::FakeAppFramework;
using testing::FakeBrowserView;
using testing::FakeFrameWindow;
using testing::FakePlatform;

// A source of the given length that carries a settings block after its
// first character.
Text PageWithBlock(TextView block, std::size_t length) {
  Text page = Text(u"<html>") + Text(block);
  page.resize(length, u' ');
  return page;
}

class ZorvelViewTest : public ::testing::Test {
 protected:
  ZorvelViewTest() {
    state.m_rcWindow = {40, 50, 850, 640};
    state.m_strHomeAddress = u"http://menu.example/home.html";
  }

  FakePlatform fp;
  ZorvelState state;
  FakeFrameWindow frame{fp.log};
  FakeBrowserView browser{fp.log};
  CZorvelView view{browser, frame, state, fp.platform};
};

TEST_F(ZorvelViewTest, InitialUpdateNavigatesToTheCurrentHomeAddress) {
  view.OnInitialUpdate();
  state.m_strHomeAddress = u"http://changed.example/";
  view.OnInitialUpdate();
  EXPECT_EQ(browser.navigations,
            (std::vector<Text>{u"http://menu.example/home.html", u"http://changed.example/"}));
}

TEST_F(ZorvelViewTest, RightButtonPressAndDoubleClickNeverReachThePage) {
  struct Case {
    std::uint32_t message;
    bool baseAnswer;
    bool consumed;
    bool offeredToBase;
  };
  const Case cases[] = {
      {kWmRButtonDown, false, true, false},
      {kWmRButtonDblClk, false, true, false},
      {kWmRButtonUp, false, false, true},
      {kWmLButtonDown, false, false, true},
      {0x020A /* wheel */, false, false, true},
      {kWmKeyDown, true, true, true},  // an accelerator key used up by the frame
  };
  for (const Case& c : cases) {
    fp.log.Clear();
    browser.defaultPreTranslateResult = c.baseAnswer;
    EXPECT_EQ(view.PreTranslateMessage({c.message, 0, 0}), c.consumed) << c.message;
    EXPECT_EQ(fp.log.Count("View.DefaultPreTranslateMessage"), c.offeredToBase ? 1 : 0) << c.message;
  }
}

TEST_F(ZorvelViewTest, OrdinaryLinksNavigateAndCommandLinksAreRunAndCancelled) {
  bool cancel = false;
  view.OnBeforeNavigate2(u"http://menu.example/other.html", cancel);
  EXPECT_FALSE(cancel);
  EXPECT_EQ(fp.log.Count("EnumTopLevelWindows"), 0);

  view.OnBeforeNavigate2(u"http://menu.example/home.html%3C!--(SENDMSGS%20_LINE)--%3E", cancel);
  EXPECT_TRUE(cancel);
  EXPECT_GE(fp.log.Count("EnumTopLevelWindows"), 1) << "the runner looked for the CAD window";
}

TEST_F(ZorvelViewTest, FirstLongPageSetsTheOptionsAndPlacesTheFrame) {
  browser.source = PageWithBlock(u"<!--ZORVEL W-COUTE=$ TOPMOST=1 /ZORVEL-->", 201);
  view.OnDocumentComplete(u"http://menu.example/home.html");
  EXPECT_TRUE(state.m_bPageSettingsDone);
  EXPECT_TRUE(state.m_bTopMost);
  EXPECT_EQ(state.m_strQuoteSubstitute, u"$");
  EXPECT_EQ(fp.log.Matching("Frame."),
            std::vector<std::string>{"Frame.SetWindowPos TOPMOST 50 40 800 600"});

  // Read once per run: a later page neither changes the options nor moves
  // the frame.
  fp.log.Clear();
  browser.source = PageWithBlock(u"<!--ZORVEL W-COUTE=# /ZORVEL-->", 400);
  view.OnDocumentComplete(u"http://menu.example/next.html");
  EXPECT_EQ(state.m_strQuoteSubstitute, u"$");
  EXPECT_EQ(fp.log.Count("Frame."), 0);
}

TEST_F(ZorvelViewTest, ALongPageWithoutBlockStillPlacesTheFrameInTheOrdinaryBand) {
  browser.source = Text(300, u'x');
  view.OnDocumentComplete(u"");
  EXPECT_EQ(fp.log.Matching("Frame."),
            std::vector<std::string>{"Frame.SetWindowPos TOP 50 40 800 600"});
  EXPECT_EQ(state.m_strQuoteSubstitute, u"&");
}

TEST_F(ZorvelViewTest, ShortPagesAndMissingDocumentsAreNotExamined) {
  for (std::optional<Text> source : {std::optional<Text>(Text(200, u'x')), std::optional<Text>()}) {
    browser.source = source;
    view.OnDocumentComplete(u"");
    EXPECT_FALSE(state.m_bPageSettingsDone);
    EXPECT_EQ(fp.log.Count("Frame."), 0);
  }
}

TEST_F(ZorvelViewTest, PrintAndClipboardCommandsGoToTheBrowser) {
  struct Case {
    unsigned id;
    const char* action;
  };
  for (const Case& c : {Case{res::kIdFilePrint, "View.ExecCommand Print"},
                        Case{res::kIdEditCut, "View.ExecCommand Cut"},
                        Case{res::kIdEditCopy, "View.ExecCommand Copy"},
                        Case{res::kIdEditPaste, "View.ExecCommand Paste"}}) {
    fp.log.Clear();
    EXPECT_TRUE(view.OnCmdMsg(c.id));
    EXPECT_EQ(fp.log.calls, std::vector<std::string>{c.action});
  }
}

TEST_F(ZorvelViewTest, PaneCommandsAreHandledWithoutEffectAndOthersPassOn) {
  EXPECT_TRUE(view.OnCmdMsg(res::kIdNextPane));
  EXPECT_TRUE(view.OnCmdMsg(res::kIdPrevPane));
  EXPECT_TRUE(fp.log.calls.empty());
  for (unsigned id : {res::kIdEditUndo, res::kIdFileNew, res::kIdFileSave, res::kIdAppAbout})
    EXPECT_FALSE(view.OnCmdMsg(id)) << id;
}

TEST(ZorvelDocTest, HoldsNothingAndLeavesSavingToTheFramework) {
  testing::CallLog log;
  FakeAppFramework framework(log);
  CZorvelDoc doc(framework);
  EXPECT_TRUE(doc.OnNewDocument());
  EXPECT_TRUE(doc.SaveContent().empty());
  const std::uint8_t bytes[] = {'a', 'b', 'c'};
  EXPECT_TRUE(doc.LoadContent(bytes));
  EXPECT_TRUE(doc.SaveContent().empty()) << "nothing is taken from an opened file";
  EXPECT_TRUE(doc.OnCmdMsg(res::kIdFileSave));
  EXPECT_FALSE(doc.OnCmdMsg(res::kIdFilePrint));
  EXPECT_EQ(log.calls, std::vector<std::string>{"Fw.OnFileSave"});
}

}  // namespace
}  // namespace zorvel
