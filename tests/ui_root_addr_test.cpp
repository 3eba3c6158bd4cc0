#include <gtest/gtest.h>

#include "fakes/fake_platform.h"
#include "fakes/fake_ui.h"
#include "res/dialog_templates.h"
#include "res/strings.h"
#include "ui/about_dlg.h"
#include "ui/root_addr.h"

namespace zorvel {
namespace {

using testing::FakeDialogRunner;
using testing::FakeDialogSession;
using testing::FakePlatform;

constexpr int kEdit = res::kIdcAddressEdit;

class RootAddrTest : public ::testing::Test {
 protected:
  RootAddrTest() { dialog.m_strAddress = u"http://www.example.com"; }
  FakePlatform fp;
  FakeDialogRunner runner{fp.log};
  RootAddr dialog{runner, fp.system};
};

TEST_F(RootAddrTest, OpensWithTheCallersTextLimitedTo200Characters) {
  runner.user = [](FakeDialogSession& s) {
    EXPECT_EQ(s.dialog.id, 310);
    return kIdCancel;
  };
  dialog.DoModal();
  EXPECT_EQ(runner.openedWith.texts[kEdit], u"http://www.example.com");
  EXPECT_EQ(runner.openedWith.limits[kEdit], 200);
}

TEST_F(RootAddrTest, EnterAtOnceConfirmsTheOfferedText) {
  // The first control, and so the first tab stop, is the default OK button.
  const DialogControl& first = res::kRootAddressTemplate.controls.front();
  EXPECT_EQ(first.kind, DialogControlKind::kDefPushButton);
  EXPECT_EQ(first.id, kIdOk);
  runner.user = [](FakeDialogSession& s) { return s.PressOk() ? kIdOk : kIdCancel; };
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_EQ(dialog.m_strAddress, u"http://www.example.com");
}

TEST_F(RootAddrTest, OkReturnsTheTextExactlyAsTyped) {
  for (const Text& typed : {Text(u"  http://menu.example/ページ.html "), Text(), Text(200, u'a')}) {
    runner.user = FakeDialogRunner::TypeAndConfirm(kEdit, typed);
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    EXPECT_EQ(dialog.m_strAddress, typed);
  }
  EXPECT_TRUE(fp.system.messages.empty());
}

TEST_F(RootAddrTest, ATextOver200CharactersIsRefusedAndTheDialogStaysOpen) {
  bool firstOk = true;
  bool secondOk = false;
  runner.user = [&](FakeDialogSession& s) {
    // Set past the field's limit (the limit binds typing, not the program).
    s.controls.SetItemText(kEdit, Text(201, u'a'));
    firstOk = s.PressOk();
    s.controls.SetItemText(kEdit, Text(200, u'b'));
    secondOk = s.PressOk();
    return secondOk ? kIdOk : kIdCancel;
  };
  EXPECT_EQ(dialog.DoModal(), kIdOk);
  EXPECT_FALSE(firstOk);
  EXPECT_TRUE(secondOk);
  EXPECT_EQ(fp.system.messages, std::vector<Text>{u"200 文字以内で入力してください。"});
  EXPECT_EQ(dialog.m_strAddress, Text(200, u'b'));
}

TEST_F(RootAddrTest, CancelAfterEditingLeavesTheCallersTextUnchanged) {
  runner.user = FakeDialogRunner::TypeAndCancel(kEdit, u"http://typed.example/");
  EXPECT_EQ(dialog.DoModal(), kIdCancel);
  EXPECT_EQ(dialog.m_strAddress, u"http://www.example.com");
}

TEST(AboutDlgTest, ShowsDialog100WithoutAnyExchange) {
  FakePlatform fp;
  FakeDialogRunner runner{fp.log};
  runner.user = [](FakeDialogSession& s) {
    EXPECT_EQ(s.dialog.caption, Text(u"バージョン情報 Zorvel"));
    return s.PressOk() ? kIdOk : kIdCancel;
  };
  CAboutDlg about(runner, fp.system);
  EXPECT_EQ(about.DoModal(), kIdOk);
  EXPECT_EQ(fp.log.calls, (std::vector<std::string>{"Dialog.DoModal 100", "Dialog.End 1"}));
  EXPECT_TRUE(runner.openedWith.texts.empty());
  EXPECT_TRUE(runner.openedWith.limits.empty());
}

}  // namespace
}  // namespace zorvel
