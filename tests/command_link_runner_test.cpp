#include "commands/command_link_runner.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fakes/fake_platform.h"
#include "res/strings.h"

namespace zorvel {
namespace {

using testing::FakePlatform;
using testing::FakeResponse;
using Lines = std::vector<std::string>;

constexpr WindowHandle kNotepad = 100;
constexpr WindowHandle kCad = 200;
constexpr char kPage[] = "http://host/menu.html";
const std::string kUnresolvedMessage =
    "OpenURL 例外が発生しました。\r\nエラー: 12007\r\n"
    "The server name or address could not be resolved";
const std::string kDownloadFailed = testing::Utf8(res::kMsgDownloadFailed);
const std::string kFolderFailed = testing::Utf8(res::kMsgFolderCreateFailed);

// The text a copy-data record carries: UTF-16LE code units up to the zero.
std::string RecordText(const testing::CopyDataRecord& record) {
  Text text;
  for (std::size_t i = 0; i + 1 < record.data.size(); i += 2)
    text.push_back(static_cast<char16_t>(record.data[i] | (record.data[i + 1] << 8)));
  if (!text.empty() && text.back() == 0) text.pop_back();
  return testing::Utf8(text);
}

class CommandLinkRunnerTest : public ::testing::Test {
 protected:
  CommandLinkRunnerTest() {
    g_hwndCad = 0;
    fake.windows.windows = {{kNotepad, u"Untitled - Notepad"},
                            {kCad, u"AutoCAD 2018 - [Drawing1.dwg]"}};
  }
  ~CommandLinkRunnerTest() override { g_hwndCad = 0; }

  // Navigates to the page address followed by `markers`; true when the
  // navigation is to be cancelled.
  bool Navigate(const std::string& markers) {
    return HandleNavigation(fake.platform, state, FromUtf8(kPage + markers));
  }

  // What the link did to the outside world, in order: window searches,
  // deliveries, file actions, requests and message boxes.  The texts of the
  // command lines are filled in from the copy-data records.
  Lines Actions() const {
    static const std::set<std::string> kShown = {
        "EnumTopLevelWindows", "SendCopyData", "PostKeyMessage", "ShellOpen",
        "StartProgram",        "CopyFile",     "OpenUrl",        "MessageBox"};
    Lines out;
    std::size_t record = 0;
    for (const std::string& line : fake.log.calls) {
      const std::string head = line.substr(0, line.find(' '));
      if (!kShown.count(head)) continue;
      if (head == "SendCopyData")
        out.push_back("SendCopyData " + RecordText(fake.windows.copyData.at(record++)));
      else if (head == "PostKeyMessage")
        out.push_back("PostKeyMessage");
      else
        out.push_back(line);
    }
    return out;
  }

  FakePlatform fake;
  ZorvelState state;
};

TEST_F(CommandLinkRunnerTest, AnOrdinaryLinkProceedsUntouched) {
  EXPECT_FALSE(HandleNavigation(fake.platform, state, u"http://host/next.html"));
  EXPECT_FALSE(HandleNavigation(fake.platform, state, u"<!--(SENDMSGS LINE)-->"));
  EXPECT_TRUE(fake.log.calls.empty());
}

TEST_F(CommandLinkRunnerTest, ALinkWithoutCommandsIsCancelledAndDoesNothing) {
  EXPECT_TRUE(Navigate("<!--(SENDMSGC)-->"));
  EXPECT_TRUE(Navigate("<!--(UNKNOWN X)--><!--(SENDMSGS\tX)-->"));
  EXPECT_TRUE(fake.log.calls.empty());
}

TEST_F(CommandLinkRunnerTest, WorkedExampleSendsThenCopies) {
  fake.files.AddFile(u"D:/Library/door.dwg", "door");
  EXPECT_TRUE(Navigate(
      "%3C!--(SENDMSGS%20_LINE)--%3E%3C!--(FILECOPY%20D:/Library/door.dwg%20"
      "C:/Work/Parts/door.dwg)--%3E"));
  EXPECT_EQ(Actions(), (Lines{"EnumTopLevelWindows", "SendCopyData _LINE",
                              "CopyFile D:/Library/door.dwg C:/Work/Parts/door.dwg 0"}));
  EXPECT_EQ(fake.files.Content(u"C:/Work/Parts/door.dwg"), "door");
  EXPECT_EQ(g_hwndCad, kCad);
  EXPECT_TRUE(fake.system.messages.empty());
}

TEST_F(CommandLinkRunnerTest, SendingCommandsSearchOnceAndTheEndingOnesStopTheLink) {
  struct Case {
    std::string markers;
    Lines expected;
  };
  const Case cases[] = {
      {"<!--(SENDMSGS A)--><!--(SENDMSGS B)-->",
       {"EnumTopLevelWindows", "SendCopyData A", "SendCopyData B"}},
      {"<!--(SENDMSGS A)--><!--(SENDMSGC B)--><!--(FILEOPEN C:/a.txt)-->",
       {"EnumTopLevelWindows", "SendCopyData A", "SendCopyData B"}},
      {"<!--(SENDMSGC A)--><!--(SENDMSGS B)-->", {"EnumTopLevelWindows", "SendCopyData A"}},
      // Alt, then F and O: three key messages.
      {"<!--(SENDMSGS A)--><!--(SENDMSGM fo)--><!--(WINEXEC calc.exe)-->",
       {"EnumTopLevelWindows", "SendCopyData A", "PostKeyMessage", "PostKeyMessage",
        "PostKeyMessage"}},
      // The search waits for the first sending command.
      {"<!--(FILEOPEN C:/a.txt)--><!--(SENDMSGC A)-->",
       {"ShellOpen C:/a.txt 1", "EnumTopLevelWindows", "SendCopyData A"}},
  };
  for (const auto& c : cases) {
    fake.log.Clear();
    fake.windows.copyData.clear();
    EXPECT_TRUE(Navigate(c.markers));
    EXPECT_EQ(Actions(), c.expected) << c.markers;
  }
}

TEST_F(CommandLinkRunnerTest, EveryLinkSearchesTheCadWindowAfresh) {
  EXPECT_TRUE(Navigate("<!--(SENDMSGS A)-->"));
  ASSERT_EQ(g_hwndCad, kCad);
  // The CAD application has been closed since the last link.
  fake.windows.windows.pop_back();
  fake.log.Clear();
  EXPECT_TRUE(Navigate("<!--(SENDMSGS B)--><!--(SENDMSGM X)--><!--(FILEOPEN C:/a.txt)-->"));
  // Without a CAD window nothing is delivered and nothing is said, and
  // SENDMSGM still ends the link.
  EXPECT_EQ(Actions(), (Lines{"EnumTopLevelWindows"}));
  EXPECT_EQ(g_hwndCad, 0u);
  EXPECT_TRUE(fake.system.messages.empty());
}

TEST_F(CommandLinkRunnerTest, CommandLinesUseTheCurrentQuoteSubstitute) {
  state.m_strQuoteSubstitute = u"$";
  EXPECT_TRUE(Navigate("<!--(SENDMSGS (princ $a&b$);)-->"));
  ASSERT_EQ(fake.windows.copyData.size(), 1u);
  EXPECT_EQ(RecordText(fake.windows.copyData[0]), "(princ \"a&b\")\r");
}

TEST_F(CommandLinkRunnerTest, FileActionsGetTheirParameters) {
  EXPECT_TRUE(Navigate(
      "<!--(FILEOPEN C:/Work/a.pdf)--><!--(FILEOPEN C:/Work/b.pdf 3)-->"
      "<!--(NOPE x)--><!--(WINEXEC notepad.exe 7 more)-->"));
  EXPECT_EQ(Actions(), (Lines{"ShellOpen C:/Work/a.pdf 1", "ShellOpen C:/Work/b.pdf 3",
                              "StartProgram notepad.exe 7"}));
}

TEST_F(CommandLinkRunnerTest, ASuccessfulDownloadLetsTheLinkGoOn) {
  FakeResponse response;
  response.body = std::string(1500, 'z');
  fake.internet.responses[u"http://host/a.zip"] = response;
  EXPECT_TRUE(Navigate(
      "<!--(DOWNLOAD http://host/a.zip C:/Work/a.zip)--><!--(FILEOPEN C:/Work/a.zip)-->"));
  EXPECT_EQ(Actions(), (Lines{"OpenUrl http://host/a.zip", "ShellOpen C:/Work/a.zip 1"}));
  EXPECT_EQ(fake.files.Content(u"C:/Work/a.zip"), std::string(1500, 'z'));
  EXPECT_TRUE(fake.system.messages.empty());
}

TEST_F(CommandLinkRunnerTest, AFailedDownloadIsReportedOnceAndStopsTheLink) {
  struct Case {
    std::string markers;
    std::string url;
    std::string downloadsOwnMessage;  // empty: none
  };
  const Case cases[] = {
      {"<!--(DOWNLOAD http://nowhere/a.zip C:/Work/a.zip)--><!--(FILEOPEN C:/Work/a.zip)-->",
       "http://nowhere/a.zip", kUnresolvedMessage},
      // A single word is the destination; the URL is empty and cannot be opened.
      {"<!--(DOWNLOAD C:/Work/a.zip)--><!--(SENDMSGS A)-->", "", kUnresolvedMessage},
      // An unusable destination is found only after the request went out.
      {"<!--(DOWNLOAD http://host/a.zip D:/a.zip)--><!--(WINEXEC calc.exe)-->",
       "http://host/a.zip", kFolderFailed},
  };
  fake.internet.responses[u"http://host/a.zip"] = FakeResponse{};
  for (const auto& c : cases) {
    fake.log.Clear();
    fake.system.messages.clear();
    EXPECT_TRUE(Navigate(c.markers));
    Lines expected = {"OpenUrl " + c.url};
    if (!c.downloadsOwnMessage.empty()) expected.push_back("MessageBox " + c.downloadsOwnMessage);
    expected.push_back("MessageBox " + kDownloadFailed);
    EXPECT_EQ(Actions(), expected) << c.markers;
    EXPECT_TRUE(fake.files.files.empty()) << c.markers;
  }
}

TEST_F(CommandLinkRunnerTest, ACopyStopsTheLinkOnlyWhenItsFoldersFail) {
  // Into an unusable destination: the copy's own message, once, and the
  // link ends there.
  EXPECT_TRUE(Navigate(
      "<!--(FILECOPY C:/a.dwg D:/Work/a.dwg)--><!--(SENDMSGS A)--><!--(FILEOPEN C:/x.txt)-->"));
  EXPECT_EQ(Actions(), (Lines{"MessageBox " + kFolderFailed}));

  // A folder that cannot be created stops it the same way.
  fake.log.Clear();
  fake.files.refuseDirectories.insert(u"C:/Locked");
  EXPECT_TRUE(Navigate("<!--(FILECOPY C:/a.dwg C:/Locked/a.dwg)--><!--(FILEOPEN C:/x.txt)-->"));
  EXPECT_EQ(Actions(), (Lines{"MessageBox " + kFolderFailed}));

  // A copy whose source is missing is not examined: the link goes on.
  fake.log.Clear();
  EXPECT_TRUE(Navigate("<!--(FILECOPY C:/missing.dwg C:/Work/a.dwg)--><!--(FILEOPEN C:/x.txt)-->"));
  EXPECT_EQ(Actions(), (Lines{"CopyFile C:/missing.dwg C:/Work/a.dwg 0", "ShellOpen C:/x.txt 1"}));
}

}  // namespace
}  // namespace zorvel
