// DOWNLOAD through the Linux backend: the portable DownloadFile with the
// libcurl client, drive C: in a folder and a loopback web server.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fileactions/download.h"
#include "gtk/support/loopback_http_server.h"
#include "gtk/support/temp_folder.h"
#include "platform/gtk/curl_internet.h"
#include "platform/gtk/gio_file_system.h"
#include "platform/gtk/gkeyfile_profile_store.h"
#include "platform/gtk/glib_system.h"
#include "platform/gtk/x11_window_system.h"
#include "platform/platform.h"
#include "res/strings.h"

namespace zorvel {
namespace {

using testing::Exists;
using testing::LoopbackResponse;
using testing::ReadTextFile;

// The real system services, with the message boxes written down instead of
// shown (there is no display here).
class RecordingSystem : public GlibSystem {
 public:
  using GlibSystem::GlibSystem;
  void MessageBox(TextView text) override { messages.emplace_back(text); }
  std::vector<Text> messages;
};

std::string Pattern(std::size_t size) {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('0' + i % 43);
  return text;
}

X11WindowSystem::Options NoDisplay() {
  X11WindowSystem::Options options;
  options.displayName = ":65001";  // downloads never reach for a window
  return options;
}

class DownloadBackendTest : public ::testing::Test {
 protected:
  int Download(const std::string& url, const Text& localPath) {
    return DownloadFile(platform_, FromUtf8(url), localPath);
  }
  std::string Root(const std::string& relative) const { return temp_.Sub("c/" + relative); }
  // Names in a folder of drive C:, to see that no partial file stays behind.
  std::vector<std::string> Names(const std::string& relative) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Root(relative))) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  testing::TempFolder temp_;
  testing::LoopbackHttpServer server_;
  CDrive drive_{temp_.Sub("c")};
  X11WindowSystem windows_{NoDisplay()};
  RecordingSystem system_{drive_};
  GioFileSystem files_{drive_};
  CurlInternet internet_{CurlTimeouts{5, 1}};
  GKeyFileProfileStore profile_{temp_.Sub("profile.ini")};
  Platform platform_{windows_, system_, files_, internet_, profile_};
};

TEST_F(DownloadBackendTest, BodyIsStoredAtTheLocalPathWithItsFolders) {
  LoopbackResponse response;
  response.body = Pattern(1500);
  server_.Serve("/parts/door.dwg", response);
  EXPECT_EQ(Download(server_.Url("/parts/door.dwg"), u"c:/Work/Parts/door.dwg"), 1);
  EXPECT_EQ(ReadTextFile(Root("Work/Parts/door.dwg")), Pattern(1500));
  EXPECT_EQ(Names("Work/Parts"), std::vector<std::string>{"door.dwg"});
  EXPECT_TRUE(system_.messages.empty());
}

TEST_F(DownloadBackendTest, RedirectedBodyReplacesALongerFile) {
  server_.Redirect("/latest", "/v2/menu.dwg");
  LoopbackResponse response;
  response.body = "v2";
  server_.Serve("/v2/menu.dwg", response);
  ASSERT_TRUE(testing::WriteTextFile(Root("menu.dwg"), "an older and longer version"));
  EXPECT_EQ(Download(server_.Url("/latest"), u"C:/menu.dwg"), 1);
  EXPECT_EQ(ReadTextFile(Root("menu.dwg")), "v2");
}

TEST_F(DownloadBackendTest, BrokenTransferLeavesTheOldFileAndNoPartialOne) {
  LoopbackResponse cut;
  cut.body = Pattern(5000);
  cut.closeAfter = 3000;
  server_.Serve("/cut", cut);
  LoopbackResponse stalled;
  stalled.body = Pattern(5000);
  stalled.stallAfter = 2000;
  server_.Serve("/stall", stalled);
  ASSERT_TRUE(testing::WriteTextFile(Root("a.dwg"), "old"));

  for (const char* path : {"/cut", "/stall"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Download(server_.Url(path), u"C:/a.dwg"), 0);
    EXPECT_EQ(ReadTextFile(Root("a.dwg")), "old");
    EXPECT_EQ(Names(""), std::vector<std::string>{"a.dwg"});
  }
}

TEST_F(DownloadBackendTest, UnreachableServerShowsTheClientsErrorCode) {
  const int port = testing::UnusedLoopbackPort();
  EXPECT_EQ(Download("http://127.0.0.1:" + std::to_string(port) + "/a.dwg", u"C:/a.dwg"), 0);
  ASSERT_EQ(system_.messages.size(), 1u);
  const std::string shown = ToUtf8(system_.messages[0]);
  EXPECT_EQ(shown.rfind("OpenURL 例外が発生しました。\r\nエラー: 7\r\n", 0), 0u) << shown;
  EXPECT_FALSE(Exists(Root("a.dwg")));
}

TEST_F(DownloadBackendTest, PathOffDriveCIsRefusedAfterTheRequest) {
  LoopbackResponse response;
  response.body = "x";
  server_.Serve("/a.dwg", response);
  const Text native = FromUtf8(temp_.Sub("native.dwg"));
  for (const Text& path : {Text(u"D:/Work/a.dwg"), Text(u"C:\\Work\\a.dwg"), native}) {
    SCOPED_TRACE(ToUtf8(path));
    system_.messages.clear();
    EXPECT_EQ(Download(server_.Url("/a.dwg"), path), 0);
    EXPECT_EQ(system_.messages, std::vector<Text>{res::kMsgFolderCreateFailed});
  }
  EXPECT_EQ(server_.Requests().size(), 3u);
  EXPECT_FALSE(Exists(temp_.Sub("native.dwg")));
}

}  // namespace
}  // namespace zorvel
