// The zorvel program end to end: the real window and web engine on Xvfb
// with openbox, menu pages from a loopback server, the zorvel-cad-probe as
// the CAD window, and a user's clicks and keys through xdotool.  The pages
// report what they see (loads, mouse events) by requests to the server.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "res/build_settings.h"
#include "support/cad_probe.h"
#include "support/child_process.h"
#include "support/loopback_http_server.h"
#include "support/temp_folder.h"
#include "support/x_session.h"
#include "support/zorvel_instance.h"
#include "text/text.h"

namespace zorvel {
namespace {

using namespace std::chrono_literals;
using testing::CadProbe;
using testing::FlatJson;
using testing::LoopbackHttpServer;
using testing::LoopbackResponse;
using testing::WaitUntil;
using testing::XSession;
using testing::ZorvelHome;
using testing::ZorvelInstance;

constexpr const char* kCadTitle = "AutoCAD 2018 - [Drawing1.dwg]";
constexpr const char* kDownloadFailed = "ダウンロードに失敗しました。";

// A link that covers the page's band from `top` to `top + 200` CSS pixels,
// so that a click anywhere in it follows the link.  `attributes` go into the
// link's tag as they are.
std::string Band(const std::string& href, int top, const std::string& attributes = "") {
  return "<a " + attributes + " href=\"" + href + "\" style=\"position:fixed;left:0;right:0;top:" +
         std::to_string(top) + "px;height:200px;display:block;background:#dde\">" + href + "</a>\n";
}

// A menu page: reports its load as "/loaded?<name>", and its mouse events as
// "/ev?<type>-<button>".  Long enough for the page settings to be read.
std::string Page(const std::string& name, const std::string& body,
                 const std::string& settings = "") {
  return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + name + "</title>\n" +
         settings +
         "<script>\n"
         "addEventListener('load', () => fetch('/loaded?" + name + "'));\n"
         "for (const t of ['mousedown', 'mouseup', 'contextmenu', 'dblclick', 'auxclick'])\n"
         "  addEventListener(t, e => fetch('/ev?' + t + '-' + e.button), true);\n"
         "addEventListener('keydown', e => fetch('/key?' + (e.ctrlKey ? 'ctrl-' : '') +\n"
         "  (e.altKey ? 'alt-' : '') + (e.shiftKey ? 'shift-' : '') + e.key), true);\n"
         "</script></head>\n<body style=\"margin:0\">\n" + body + "</body></html>\n";
}

LoopbackResponse Html(const std::string& page) {
  LoopbackResponse response;
  response.body = page;
  response.headers = {{"Content-Type", "text/html; charset=utf-8"}};
  return response;
}

class ZorvelProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    session_ = XSession::Start({}, error);
    // A missing display server is a failure, never a skip.
    ASSERT_NE(session_, nullptr) << error;
    home_.folder = folder_.Sub("zorvel");
  }

  void ServePage(const std::string& path, const std::string& page) {
    server_.Serve(path, Html(page));
  }

  // Starts the program on `path` and waits until its window shows the page.
  std::unique_ptr<ZorvelInstance> StartOn(const std::string& path, const std::string& pageName) {
    std::string error;
    EXPECT_TRUE(testing::PrepareZorvelHome(home_, server_.Url(path), error)) << error;
    auto zorvel = ZorvelInstance::Start(*session_, home_, error);
    EXPECT_NE(zorvel, nullptr) << error;
    if (!zorvel) return nullptr;
    window_ = zorvel->MainWindow();
    EXPECT_NE(window_, 0u) << "no window titled <ZORVEL>";
    EXPECT_TRUE(WaitForRequest("/loaded?" + pageName, 20s)) << "the page did not load";
    // The first focus gain places the window; let that settle.
    std::this_thread::sleep_for(500ms);
    return zorvel;
  }

  std::unique_ptr<CadProbe> StartProbe() {
    std::string error;
    auto probe = CadProbe::Start(*session_, kCadTitle, {}, error);
    EXPECT_NE(probe, nullptr) << error;
    return probe;
  }

  bool Requested(const std::string& target) const {
    const auto requests = server_.Requests();
    return std::any_of(requests.begin(), requests.end(),
                       [&](const auto& r) { return r.target == target; });
  }
  int CountRequests(const std::string& prefix) const {
    const auto requests = server_.Requests();
    return static_cast<int>(std::count_if(requests.begin(), requests.end(), [&](const auto& r) {
      return r.target.rfind(prefix, 0) == 0;
    }));
  }
  bool WaitForRequest(const std::string& target, std::chrono::milliseconds timeout = 10s) const {
    return WaitUntil([&] { return Requested(target); }, timeout);
  }

  // A click of `button` at the point (x, y) of the main window.
  void Click(int x, int y, int button = 1, int repeat = 1) {
    const std::string w = std::to_string(window_);
    testing::Xdotool(*session_, {"windowactivate", "--sync", w});
    testing::Xdotool(*session_, {"mousemove", "--window", w, std::to_string(x), std::to_string(y)});
    testing::Xdotool(*session_, {"click", "--repeat", std::to_string(repeat), "--delay", "60",
                                 std::to_string(button)});
  }
  // The window's title bar takes the first 60 or so pixels; a band's
  // middle lies 160 pixels further down.
  void ClickBand(int top) { Click(300, top + 160); }

  std::string CDriveFile(const std::string& relative) const {
    return testing::ReadTextFile(home_.CDrive() + "/" + relative);
  }

  testing::TempFolder folder_;
  LoopbackHttpServer server_;
  std::unique_ptr<XSession> session_;
  ZorvelHome home_;
  Window window_ = 0;
};

// The probe's next line of `event`, skipping others.
std::optional<FlatJson> NextEvent(CadProbe& probe, const std::string& event,
                                  std::chrono::milliseconds timeout = 10s) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    auto line = probe.Next(std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now()));
    if (!line) return std::nullopt;
    if (line->Get("event") == event) return line;
  }
  return std::nullopt;
}

TEST_F(ZorvelProgramTest, ClickOnACommandLinkSendsItsCommandLineAndThePageStays) {
  auto probe = StartProbe();
  ASSERT_NE(probe, nullptr);
  // Written as a page author writes it, with a character beyond ASCII.
  ServePage("/menu.html", Page("menu", Band("cmd/%3C!--(SENDMSGC%20_LINE%20扉)--%3E", 0)));
  auto zorvel = StartOn("/menu.html", "menu");
  ASSERT_NE(zorvel, nullptr);

  ClickBand(0);
  auto record = NextEvent(*probe, "copydata");
  ASSERT_TRUE(record.has_value()) << "no command line reached the CAD window";
  EXPECT_EQ(record->Get("text"), "_LINE 扉");
  // UTF-16LE with its terminating zero: "_LINE " and U+6249.
  EXPECT_EQ(record->Get("bytes"), "5f004c0049004e00450020004962" "0000");
  EXPECT_EQ(record->Get("dwData"), "1");

  std::this_thread::sleep_for(1s);
  EXPECT_EQ(CountRequests("/cmd/"), 0) << "the command link was navigated to";
  EXPECT_EQ(CountRequests("/loaded?"), 1) << "the page was left or reloaded";
}

TEST_F(ZorvelProgramTest, MenuKeysArriveInOrderWithTheirPauses) {
  auto probe = StartProbe();
  ASSERT_NE(probe, nullptr);
  ServePage("/keys.html", Page("keys", Band("cmd/%3C!--(SENDMSGM%20fo)--%3E", 0)));
  auto zorvel = StartOn("/keys.html", "keys");
  ASSERT_NE(zorvel, nullptr);

  ClickBand(0);
  struct Expected {
    const char* message;
    const char* wParam;
  };
  const Expected expected[] = {{"260", "18"}, {"260", "70"}, {"256", "79"}};
  double previous = -1;
  for (const Expected& e : expected) {
    auto key = NextEvent(*probe, "key");
    ASSERT_TRUE(key.has_value()) << "key " << e.wParam << " did not arrive";
    EXPECT_EQ(key->Get("message"), e.message);
    EXPECT_EQ(key->Get("wParam"), e.wParam);
    EXPECT_EQ(key->Get("lParam"), "536870913");
    // The sender's clock: the probe's own also counts how long it waited to
    // be scheduled, which can bunch messages that left 10 ms apart.
    const double t = std::stod(key->Get("sent_ms"));
    if (previous >= 0) {
      EXPECT_GE(t - previous, 10.0) << "no pause before wParam " << e.wParam;
    }
    previous = t;
  }
  EXPECT_FALSE(probe->Next(1s).has_value()) << "more than the three key messages";
}

TEST_F(ZorvelProgramTest, AnOrdinaryLinkNavigates) {
  ServePage("/menu.html", Page("menu", Band("second.html", 0)));
  ServePage("/second.html", Page("second", "<p>second page</p>"));
  auto zorvel = StartOn("/menu.html", "menu");
  ASSERT_NE(zorvel, nullptr);

  ClickBand(0);
  EXPECT_TRUE(WaitForRequest("/loaded?second")) << "the ordinary link was not followed";
}

TEST_F(ZorvelProgramTest, LinksInFramesAndForNewWindowsPassTheRunnerToo) {
  auto probe = StartProbe();
  ASSERT_NE(probe, nullptr);
  // A command link inside a frame, one meant for a new window, and an
  // ordinary link meant for a new window.
  ServePage("/inner.html", "<!DOCTYPE html>\n<html><body style=\"margin:0\">\n" +
                               Band("cmd/%3C!--(SENDMSGC%20_FRAME)--%3E", 0) + "</body></html>\n");
  ServePage("/second.html", Page("second", "<p>second page</p>"));
  ServePage("/menu.html",
            Page("menu", "<iframe src=\"inner.html\" style=\"position:fixed;left:0;top:0;"
                         "width:100%;height:200px;border:0\"></iframe>\n" +
                             Band("cmd/%3C!--(SENDMSGC%20_BLANK)--%3E", 200, "target=\"_blank\"") +
                             Band("second.html", 400, "target=\"_blank\"")));
  auto zorvel = StartOn("/menu.html", "menu");
  ASSERT_NE(zorvel, nullptr);

  for (const auto& [top, text] : {std::pair{0, "_FRAME"}, std::pair{200, "_BLANK"}}) {
    ClickBand(top);
    auto record = NextEvent(*probe, "copydata");
    ASSERT_TRUE(record.has_value()) << text << " did not reach the CAD window";
    EXPECT_EQ(record->Get("text"), text);
  }
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(CountRequests("/cmd/"), 0) << "a command link was navigated to";
  EXPECT_EQ(CountRequests("/loaded?"), 1) << "the page was left or reloaded";

  // There is one window: the new-window link opens in it.
  ClickBand(400);
  EXPECT_TRUE(WaitForRequest("/loaded?second")) << "the new-window link was not followed";
  EXPECT_EQ(CountRequests("/second.html"), 1);
}

TEST_F(ZorvelProgramTest, DownloadLandsOnDriveCAndIsThenCopied) {
  LoopbackResponse part;
  part.body = "door, 900 x 2100\n";
  server_.Serve("/files/part.txt", part);
  const std::string href = "cmd/%3C!--(DOWNLOAD%20" + server_.Url("/files/part.txt") +
                           "%20C:/Dl/part.txt)--%3E%3C!--(FILECOPY%20C:/Dl/part.txt%20"
                           "C:/Dl/Copies/part.txt)--%3E";
  ServePage("/menu.html", Page("menu", Band(href, 0)));
  auto zorvel = StartOn("/menu.html", "menu");
  ASSERT_NE(zorvel, nullptr);

  ClickBand(0);
  EXPECT_TRUE(WaitUntil([&] { return CDriveFile("Dl/Copies/part.txt") == part.body; }, 15s))
      << "copy: " << CDriveFile("Dl/Copies/part.txt");
  EXPECT_EQ(CDriveFile("Dl/part.txt"), part.body);
  const auto requests = server_.Requests();
  auto download = std::find_if(requests.begin(), requests.end(),
                               [](const auto& r) { return r.target == "/files/part.txt"; });
  ASSERT_NE(download, requests.end());
  EXPECT_EQ(download->headers.count("user-agent") ? download->headers.at("user-agent") : "",
            "Zorvel");
  EXPECT_EQ(CountRequests("/cmd/"), 0);
}

TEST_F(ZorvelProgramTest, ADownloadedFileIsOpenedWithTheDesktopsApplication) {
  // The desktop's application for text files, in the program's own data and
  // configuration folders: it copies the file it is given next to it.
  const std::string opened = folder_.Sub("opened.txt");
  std::filesystem::create_directories(home_.folder + "/data/applications");
  std::filesystem::create_directories(home_.ConfigHome());
  ASSERT_TRUE(testing::WriteTextFile(
      home_.folder + "/data/applications/zorvel-test-opener.desktop",
      "[Desktop Entry]\nType=Application\nName=Opener\nMimeType=text/plain;\n"
      "Exec=/bin/sh -c 'cp \"$1\" " + opened + "' sh %f\n"));
  ASSERT_TRUE(testing::WriteTextFile(home_.ConfigHome() + "/mimeapps.list",
                                     "[Default Applications]\ntext/plain=zorvel-test-opener.desktop\n"));
  LoopbackResponse notes;
  notes.body = "door notes\n";
  server_.Serve("/files/notes.txt", notes);
  const std::string href = "cmd/%3C!--(DOWNLOAD%20" + server_.Url("/files/notes.txt") +
                           "%20C:/Dl/notes.txt)--%3E%3C!--(FILEOPEN%20C:/Dl/notes.txt)--%3E";
  ServePage("/menu.html", Page("menu", Band(href, 0)));
  auto zorvel = StartOn("/menu.html", "menu");
  ASSERT_NE(zorvel, nullptr);

  ClickBand(0);
  EXPECT_TRUE(WaitUntil([&] { return testing::ReadTextFile(opened) == notes.body; }, 15s))
      << "the downloaded file was not opened: " << testing::ReadTextFile(opened);
  EXPECT_EQ(CDriveFile("Dl/notes.txt"), notes.body);
}

TEST_F(ZorvelProgramTest, PathsWithJapaneseCharactersReachTheCommandsAsWritten) {
  std::filesystem::create_directories(home_.CDrive() + "/図面");
  ASSERT_TRUE(testing::WriteTextFile(home_.CDrive() + "/図面/扉.dwg", "door"));
  // Raw characters in the link, as an author writes them in a UTF-8 page.
  ServePage("/menu.html",
            Page("menu", Band("cmd/%3C!--(FILECOPY%20C:/図面/扉.dwg%20C:/写し/扉.dwg)--%3E", 0)));
  auto zorvel = StartOn("/menu.html", "menu");
  ASSERT_NE(zorvel, nullptr);

  ClickBand(0);
  EXPECT_TRUE(WaitUntil([&] { return CDriveFile("写し/扉.dwg") == "door"; }))
      << CDriveFile("写し/扉.dwg");
  EXPECT_EQ(CountRequests("/cmd/"), 0);
}

TEST_F(ZorvelProgramTest, FailedDownloadsShowTheMessageStopTheLinkAndKeepWhatWasThere) {
  // Each link tries to download over a file that exists, then would copy it.
  const std::string after = "%3C!--(FILECOPY%20C:/Dl/keep.txt%20C:/Dl/after.txt)--%3E";
  const std::string notFound = "cmd/%3C!--(DOWNLOAD%20" + server_.Url("/files/missing.dwg") +
                               "%20C:/Dl/keep.txt)--%3E" + after;
  const std::string unreachable = "cmd/%3C!--(DOWNLOAD%20http://127.0.0.1:" +
                                  std::to_string(testing::UnusedLoopbackPort()) +
                                  "/x.dwg%20C:/Dl/keep.txt)--%3E" + after;
  LoopbackResponse part;
  part.body = "fresh";
  server_.Serve("/files/part.txt", part);
  const std::string notOnC = "cmd/%3C!--(DOWNLOAD%20" + server_.Url("/files/part.txt") +
                             "%20D:/Dl/keep.txt)--%3E" + after;
  ServePage("/menu.html",
            Page("menu", Band(notFound, 0) + Band(unreachable, 200) + Band(notOnC, 400)));
  std::filesystem::create_directories(home_.CDrive() + "/Dl");
  ASSERT_TRUE(testing::WriteTextFile(home_.CDrive() + "/Dl/keep.txt", "precious"));
  auto zorvel = StartOn("/menu.html", "menu");
  ASSERT_NE(zorvel, nullptr);

  // What each link shows, in order: the download's own message (none for an
  // error status, which is refused without one), then the link's.
  struct Case {
    int top;
    std::vector<std::string> startsOfMessages;
  };
  const Case cases[] = {
      {0, {kDownloadFailed}},
      {200, {"OpenURL 例外が発生しました。\\nエラー: ", kDownloadFailed}},
      {400, {"Cドライブのフォルダ作成に失敗しました。", kDownloadFailed}},
  };
  std::size_t shown = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("band at " + std::to_string(c.top));
    ClickBand(c.top);
    const std::size_t expected = shown + c.startsOfMessages.size();
    ASSERT_FALSE(testing::WaitForMessages(home_, shown + 1).empty()) << "no message box";
    EXPECT_EQ(testing::DismissMessageBoxes(*session_), static_cast<int>(c.startsOfMessages.size()));
    const auto messages = testing::WaitForMessages(home_, expected, 1s);
    ASSERT_EQ(messages.size(), expected);
    for (std::size_t i = 0; i < c.startsOfMessages.size(); ++i)
      EXPECT_EQ(messages[shown + i].rfind(c.startsOfMessages[i], 0), 0u)
          << "message " << i << ": " << messages[shown + i];
    shown = messages.size();
    EXPECT_EQ(CDriveFile("Dl/keep.txt"), "precious");
    EXPECT_FALSE(testing::Exists(home_.CDrive() + "/Dl/after.txt")) << "the link went on";
  }
  EXPECT_FALSE(testing::Exists(home_.CDrive() + "/D:")) << "D: was mapped somewhere";
}

TEST_F(ZorvelProgramTest, TheRightButtonNeverReachesThePage) {
  ServePage("/menu.html", Page("menu", "<p style=\"height:2000px\">menu</p>"));
  auto zorvel = StartOn("/menu.html", "menu");
  ASSERT_NE(zorvel, nullptr);

  Click(300, 300, 3);               // press and release
  Click(300, 300, 3, 2);            // double click
  testing::Xdotool(*session_, {"key", "Menu"});
  testing::Xdotool(*session_, {"key", "shift+F10"});
  EXPECT_TRUE(WaitForRequest("/ev?mouseup-2")) << "the release must reach the page";
  Click(300, 300, 1);
  ASSERT_TRUE(WaitForRequest("/ev?mousedown-0")) << "the left button must reach the page";
  std::this_thread::sleep_for(500ms);
  EXPECT_EQ(CountRequests("/ev?mousedown-2"), 0);
  EXPECT_EQ(CountRequests("/ev?contextmenu"), 0);
  EXPECT_EQ(CountRequests("/ev?dblclick-2"), 0);
  EXPECT_EQ(CountRequests("/ev?mouseup-2"), 3);
}

TEST_F(ZorvelProgramTest, SettingsBlockSetsTheQuoteSubstituteAndKeepsTheWindowOnTop) {
  auto probe = StartProbe();
  ASSERT_NE(probe, nullptr);
  ServePage("/menu.html", Page("menu", Band("cmd/%3C!--(SENDMSGC%20_TEXT%20$A$)--%3E", 0),
                               "<!--ZORVEL\n  w-coute=$\n  Topmost=1\n/ZORVEL-->\n"));
  auto zorvel = StartOn("/menu.html", "menu");
  ASSERT_NE(zorvel, nullptr);

  EXPECT_TRUE(WaitUntil([&] {
    const auto state = testing::NetWmState(*session_, window_);
    return std::find(state.begin(), state.end(), "_NET_WM_STATE_ABOVE") != state.end();
  })) << "the window is not kept above the others";
  ClickBand(0);
  auto record = NextEvent(*probe, "copydata");
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->Get("text"), "_TEXT \"A\"");
}

TEST_F(ZorvelProgramTest, TheWindowRectangleSurvivesARestart) {
  ServePage("/menu.html", Page("menu", "<p>menu</p><p>" + std::string(300, '.') + "</p>"));
  {
    auto zorvel = StartOn("/menu.html", "menu");
    ASSERT_NE(zorvel, nullptr);
    // Nothing saved yet: the whole window on the default rectangle of a
    // 1280 x 1024 screen, top 30, left 30, right 640, bottom 994.
    testing::WindowGeometry first;
    EXPECT_TRUE(WaitUntil([&] {
      first = testing::GeometryOf(*session_, window_);
      return first.x == 30 && first.y == 30 && first.width == 610 && first.height == 964;
    })) << "at " << first.x << "," << first.y << " size " << first.width << "x" << first.height;
    const std::string w = std::to_string(window_);
    testing::Xdotool(*session_, {"windowmove", w, "210", "160"});
    testing::Xdotool(*session_, {"windowsize", w, "520", "610"});
    ASSERT_TRUE(WaitUntil([&] {
      const auto g = testing::GeometryOf(*session_, window_);
      return g.x == 210 && g.y == 160 && g.width == 520 && g.height == 610;
    }));
    std::this_thread::sleep_for(300ms);
    // Maximised (a double click on the title bar) it closes with the
    // rectangle of before.
    Click(300, 26, 1, 2);
    ASSERT_TRUE(WaitUntil([&] { return testing::GeometryOf(*session_, window_).width == 1280; }));
    std::this_thread::sleep_for(300ms);
    testing::Xdotool(*session_, {"windowactivate", "--sync", w});
    testing::Xdotool(*session_, {"key", "--clearmodifiers", "alt+F4"});
    EXPECT_EQ(zorvel->WaitForExit(15s), 0) << "closing the window did not end the program";
  }
  const std::string profile = testing::ReadTextFile(home_.ProfileFile());
  for (const char* value : {"TOP=160\n", "LEFT=210\n", "RIGHT=730\n", "BOTTOM=770\n"}) {
    EXPECT_NE(profile.find(value), std::string::npos) << value << " not in\n" << profile;
  }

  std::string error;
  auto again = ZorvelInstance::Start(*session_, home_, error);
  ASSERT_NE(again, nullptr) << error;
  const Window window = again->MainWindow();
  ASSERT_NE(window, 0u);
  testing::WindowGeometry g;
  EXPECT_TRUE(WaitUntil([&] {
    g = testing::GeometryOf(*session_, window);
    return g.x == 210 && g.y == 160 && g.width == 520 && g.height == 610;
  }, 15s)) << "at " << g.x << "," << g.y << " size " << g.width << "x" << g.height << "\n"
           << profile;
}

TEST_F(ZorvelProgramTest, ASecondStartRaisesTheRunningWindowAndEnds) {
  ServePage("/menu.html", Page("menu", "<p>menu</p>"));
  auto first = StartOn("/menu.html", "menu");
  ASSERT_NE(first, nullptr);
  const std::string w = std::to_string(window_);
  testing::Xdotool(*session_, {"windowminimize", "--sync", w});
  auto hidden = [&] {
    const auto state = testing::NetWmState(*session_, window_);
    return std::find(state.begin(), state.end(), "_NET_WM_STATE_HIDDEN") != state.end();
  };
  ASSERT_TRUE(WaitUntil(hidden));

  std::string error;
  auto second = ZorvelInstance::Start(*session_, home_, error);
  ASSERT_NE(second, nullptr) << error;
  EXPECT_EQ(second->WaitForExit(20s), 0) << "the second start did not end by itself";
  EXPECT_TRUE(WaitUntil([&] { return !hidden(); })) << "the running window was not restored";
  EXPECT_TRUE(first->Process().Running());
  EXPECT_EQ(CountRequests("/loaded?"), 1) << "the second start loaded the menu";
}

TEST_F(ZorvelProgramTest, ADocumentOnTheCommandLineIsOpenedAndTheMenuLoads) {
  ServePage("/menu.html", Page("menu", "<p>menu</p>"));
  std::string error;
  ASSERT_TRUE(testing::PrepareZorvelHome(home_, server_.Url("/menu.html"), error)) << error;
  const std::string document = folder_.Sub("plan.zorvel");
  ASSERT_TRUE(testing::WriteTextFile(document, "anything"));
  auto zorvel = ZorvelInstance::Start(*session_, home_, error, {document});
  ASSERT_NE(zorvel, nullptr) << error;
  EXPECT_NE(zorvel->MainWindow(), 0u);
  EXPECT_TRUE(WaitForRequest("/loaded?menu", 20s));
  EXPECT_EQ(testing::ReadTextFile(document), "anything") << "opening changed the document file";

  // A document that cannot be read, or that is no file (a pipe nobody
  // writes to): the framework's message, and the start ends there.
  zorvel.reset();
  const std::string pipe = folder_.Sub("pipe.zorvel");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  std::size_t shown = 0;
  for (const std::string& unreadable : {folder_.Sub("none.zorvel"), pipe}) {
    SCOPED_TRACE(unreadable);
    auto refused = ZorvelInstance::Start(*session_, home_, error, {unreadable});
    ASSERT_NE(refused, nullptr) << error;
    const auto messages = testing::WaitForMessages(home_, shown + 1);
    ASSERT_EQ(messages.size(), shown + 1);
    EXPECT_EQ(messages[shown], "ドキュメントを開けませんでした。");
    shown = messages.size();
    testing::DismissMessageBoxes(*session_);
    EXPECT_EQ(refused->WaitForExit(15s), 0);
  }
  EXPECT_EQ(CountRequests("/loaded?menu"), 1);
}

TEST_F(ZorvelProgramTest, SaveWritesAnEmptyDocumentFile) {
  ServePage("/menu.html", Page("menu", "<p>menu</p>"));
  auto zorvel = StartOn("/menu.html", "menu");
  ASSERT_NE(zorvel, nullptr);

  testing::Xdotool(*session_, {"windowactivate", "--sync", std::to_string(window_)});
  testing::Xdotool(*session_, {"key", "--clearmodifiers", "ctrl+s"});
  Window chooser = 0;
  ASSERT_TRUE(WaitUntil([&] {
    return (chooser = testing::FindWindowTitled(*session_, "名前を付けて保存")) != 0;
  })) << "no file name was asked for";
  const std::string saved = folder_.Sub("saved.zorvel");
  testing::Xdotool(*session_, {"windowactivate", "--sync", std::to_string(chooser)});
  testing::Xdotool(*session_, {"key", "ctrl+a"});
  testing::Xdotool(*session_, {"type", saved});
  testing::Xdotool(*session_, {"key", "Return"});
  EXPECT_TRUE(WaitUntil([&] { return testing::Exists(saved); })) << "nothing saved";
  EXPECT_EQ(testing::ReadTextFile(saved), "");
  EXPECT_TRUE(WaitUntil([&] { return testing::FindWindowTitled(*session_, "名前を付けて保存") == 0; }));

  // The second save goes to the same file without asking.
  ASSERT_TRUE(testing::WriteTextFile(saved, "scribbled"));
  testing::Xdotool(*session_, {"windowactivate", "--sync", std::to_string(window_)});
  testing::Xdotool(*session_, {"key", "--clearmodifiers", "ctrl+s"});
  EXPECT_TRUE(WaitUntil([&] { return testing::ReadTextFile(saved).empty(); }));
  EXPECT_EQ(testing::FindWindowTitled(*session_, "名前を付けて保存"), 0u);
}

TEST_F(ZorvelProgramTest, TheAcceleratorKeysNeverReachThePage) {
  ServePage("/menu.html", Page("menu", "<p>menu</p>"));
  auto zorvel = StartOn("/menu.html", "menu");
  ASSERT_NE(zorvel, nullptr);

  Click(300, 300);
  testing::Xdotool(*session_, {"key", "--delay", "50", "x", "ctrl+z", "alt+BackSpace", "F6",
                               "shift+F6", "shift+Delete", "ctrl+Insert", "shift+Insert", "y"});
  ASSERT_TRUE(WaitForRequest("/key?x"));
  ASSERT_TRUE(WaitForRequest("/key?y"));
  std::this_thread::sleep_for(300ms);
  for (const char* key : {"/key?ctrl-z", "/key?alt-Backspace", "/key?F6", "/key?shift-F6",
                          "/key?shift-Delete", "/key?ctrl-Insert", "/key?shift-Insert"}) {
    EXPECT_FALSE(Requested(key)) << key << " reached the page";
  }
  EXPECT_TRUE(zorvel->Process().Running());
}

TEST_F(ZorvelProgramTest, OpenAndNewLoadTheHomePageAgain) {
  ServePage("/menu.html", Page("menu", "<p>menu</p>"));
  auto zorvel = StartOn("/menu.html", "menu");
  ASSERT_NE(zorvel, nullptr);
  const std::string document = folder_.Sub("plan.zorvel");
  ASSERT_TRUE(testing::WriteTextFile(document, "anything"));

  testing::Xdotool(*session_, {"windowactivate", "--sync", std::to_string(window_)});
  testing::Xdotool(*session_, {"key", "--clearmodifiers", "ctrl+o"});
  Window chooser = 0;
  ASSERT_TRUE(WaitUntil([&] { return (chooser = testing::FindWindowTitled(*session_, "開く")) != 0; }))
      << "no file chooser";
  testing::Xdotool(*session_, {"windowactivate", "--sync", std::to_string(chooser)});
  // A "/" opens the chooser's location field, which then takes the path.
  testing::Xdotool(*session_, {"type", "/"});
  std::this_thread::sleep_for(500ms);
  testing::Xdotool(*session_, {"key", "ctrl+a"});
  testing::Xdotool(*session_, {"type", document});
  std::this_thread::sleep_for(300ms);
  testing::Xdotool(*session_, {"key", "Return"});
  EXPECT_TRUE(WaitUntil([&] { return CountRequests("/loaded?menu") == 2; }, 15s))
      << "opening a document did not load the home page again";

  testing::Xdotool(*session_, {"windowactivate", "--sync", std::to_string(window_)});
  testing::Xdotool(*session_, {"key", "--clearmodifiers", "ctrl+n"});
  EXPECT_TRUE(WaitUntil([&] { return CountRequests("/loaded?menu") == 3; }, 15s))
      << "a new document did not load the home page again";
  EXPECT_EQ(testing::ReadTextFile(document), "anything");
}

TEST_F(ZorvelProgramTest, TheWindowMenuShowsTheAboutBox) {
  ServePage("/menu.html", Page("menu", "<p>menu</p>"));
  auto zorvel = StartOn("/menu.html", "menu");
  ASSERT_NE(zorvel, nullptr);

  Click(27, 26);
  std::this_thread::sleep_for(500ms);
  testing::Xdotool(*session_, {"key", "Down", "Down", "Return"});
  Window about = 0;
  ASSERT_TRUE(WaitUntil([&] {
    return (about = testing::FindWindowTitled(*session_, "バージョン情報 Zorvel")) != 0;
  })) << "no About box";
  testing::Xdotool(*session_, {"windowactivate", "--sync", std::to_string(about)});
  testing::Xdotool(*session_, {"key", "Return"});
  EXPECT_TRUE(WaitUntil([&] {
    return testing::FindWindowTitled(*session_, "バージョン情報 Zorvel") == 0;
  })) << "OK did not close the About box";
  EXPECT_TRUE(zorvel->Process().Running());
}

TEST_F(ZorvelProgramTest, TheHomeAddressDialogSendsTheViewToTheNewAddress) {
  ServePage("/menu.html", Page("menu", "<p>menu</p>"));
  ServePage("/other.html", Page("other", "<p>other</p>"));
  auto zorvel = StartOn("/menu.html", "menu");
  ASSERT_NE(zorvel, nullptr);

  // The window menu sits at the left end of the title bar; its first entry
  // is "アドレス指定".
  Click(27, 26);
  std::this_thread::sleep_for(500ms);
  testing::Xdotool(*session_, {"key", "Down", "Return"});
  Window dialog = 0;
  ASSERT_TRUE(WaitUntil([&] {
    return (dialog = testing::FindWindowTitled(*session_, "ROOT_ADDRESS")) != 0;
  })) << "the home address dialog did not open";
  // The focus starts on OK; the address field is the third tab stop.
  testing::Xdotool(*session_, {"key", "Tab", "Tab", "ctrl+a"});
  testing::Xdotool(*session_, {"type", server_.Url("/other.html")});
  testing::Xdotool(*session_, {"key", "Return"});
  EXPECT_TRUE(WaitForRequest("/loaded?other", 15s)) << "the view did not go to the new address";

  // A new document comes back to the new home address, not the old one.
  testing::Xdotool(*session_, {"windowactivate", "--sync", std::to_string(window_)});
  testing::Xdotool(*session_, {"key", "--clearmodifiers", "ctrl+n"});
  EXPECT_TRUE(WaitUntil([&] { return CountRequests("/loaded?other") == 2; }, 15s));
  EXPECT_EQ(CountRequests("/loaded?menu"), 1);
}


// Sets an environment variable for the programs a test starts, and takes it
// away again.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() { unsetenv(name_); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
};

TEST_F(ZorvelProgramTest, TheHomeAddressDialogOffersTheMakersServerAndCancelKeepsThePage) {
  // The maker's server is reached through the loopback server as the proxy,
  // which then sees the whole address.
  const ScopedEnvironment proxy("http_proxy", server_.Url(""));
  const ScopedEnvironment direct("no_proxy", "127.0.0.1");
  const std::string makers = "http://" + ToUtf8(build::kDefaultHost) + "/";
  server_.Serve(makers, Html(Page("maker", "<p>maker</p>")));
  ServePage("/menu.html", Page("menu", "<p>menu</p>"));
  auto zorvel = StartOn("/menu.html", "menu");
  ASSERT_NE(zorvel, nullptr);

  auto openDialog = [&] {
    Click(27, 26);
    std::this_thread::sleep_for(500ms);
    testing::Xdotool(*session_, {"key", "Down", "Return"});
    return WaitUntil([&] { return testing::FindWindowTitled(*session_, "ROOT_ADDRESS") != 0; });
  };
  ASSERT_TRUE(openDialog()) << "the home address dialog did not open";
  testing::Xdotool(*session_, {"key", "Tab", "Tab", "ctrl+a"});
  testing::Xdotool(*session_, {"type", server_.Url("/other.html")});
  testing::Xdotool(*session_, {"key", "Escape"});
  ASSERT_TRUE(WaitUntil([&] { return testing::FindWindowTitled(*session_, "ROOT_ADDRESS") == 0; }));
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(CountRequests("/other.html"), 0) << "a cancelled address was navigated to";

  // Enter at once confirms the address the field offers: the server.
  ASSERT_TRUE(openDialog());
  testing::Xdotool(*session_, {"key", "Return"});
  EXPECT_TRUE(WaitForRequest(makers + "loaded?maker", 15s))
      << "the offered address is not " << makers;
  EXPECT_EQ(CountRequests("/loaded?menu"), 1);
}

TEST_F(ZorvelProgramTest, TheHomeAddressDialogTakesAtMost200Characters) {
  ServePage("/menu.html", Page("menu", "<p>menu</p>"));
  auto zorvel = StartOn("/menu.html", "menu");
  ASSERT_NE(zorvel, nullptr);

  Click(27, 26);
  std::this_thread::sleep_for(500ms);
  testing::Xdotool(*session_, {"key", "Down", "Return"});
  ASSERT_TRUE(WaitUntil([&] { return testing::FindWindowTitled(*session_, "ROOT_ADDRESS") != 0; }));
  const std::string typed = server_.Url("/") + std::string(250, 'a');
  testing::Xdotool(*session_, {"key", "Tab", "Tab", "ctrl+a"});
  testing::Xdotool(*session_, {"type", "--delay", "2", typed});
  testing::Xdotool(*session_, {"key", "Return"});
  // The field kept the first 200 characters, and that is the new address.
  const std::string kept = typed.substr(0, 200);
  const std::string target = kept.substr(server_.Url("").size());
  EXPECT_TRUE(WaitForRequest(target, 15s)) << "expected a request for " << target;
  EXPECT_EQ(CountRequests("/" + std::string(200, 'a')), 0);
  EXPECT_TRUE(testing::WaitForMessages(home_, 1, 500ms).empty()) << "a message was shown";
}

TEST_F(ZorvelProgramTest, PrintAsksWithThePrintDialog) {
  ServePage("/menu.html", Page("menu", "<p>menu</p>"));
  auto zorvel = StartOn("/menu.html", "menu");
  ASSERT_NE(zorvel, nullptr);

  testing::Xdotool(*session_, {"windowactivate", "--sync", std::to_string(window_)});
  testing::Xdotool(*session_, {"key", "--clearmodifiers", "ctrl+p"});
  Window dialog = 0;
  // The dialog's title comes from GTK's own translations; the tests run in
  // the C locale.
  ASSERT_TRUE(WaitUntil([&] { return (dialog = testing::FindWindowTitled(*session_, "Print")) != 0; }))
      << "no print dialog";
  EXPECT_FALSE(Requested("/key?ctrl-p")) << "the page saw the print key";
  testing::Xdotool(*session_, {"windowactivate", "--sync", std::to_string(dialog)});
  testing::Xdotool(*session_, {"key", "Escape"});
  EXPECT_TRUE(WaitUntil([&] { return testing::FindWindowTitled(*session_, "Print") == 0; }));
  EXPECT_TRUE(zorvel->Process().Running());
  EXPECT_EQ(CountRequests("/loaded?menu"), 1);
}

TEST_F(ZorvelProgramTest, CutCopyAndPasteGoThroughTheBrowser) {
  // The page reports each step (numbered, so a repeated step is told apart):
  // focus and selection of a field, the clipboard events, the fields' values.
  const std::string fields =
      "<input id=\"a\" value=\"hello\" style=\"position:fixed;top:0;left:0;width:400px;height:80px\">\n"
      "<input id=\"b\" style=\"position:fixed;top:200px;left:0;width:400px;height:80px\">\n"
      "<script>\n"
      "const seen = {};\n"
      "const report = what => fetch('/' + what + (seen[what] = (seen[what] || 0) + 1));\n"
      "for (const id of ['a', 'b']) {\n"
      "  const field = document.getElementById(id);\n"
      "  field.addEventListener('input', e => fetch('/value?' + id + '=' + encodeURIComponent(e.target.value)));\n"
      "  field.addEventListener('focus', () => report('focus?' + id));\n"
      "  field.addEventListener('select', () => report('select?' + id));\n"
      "}\n"
      "for (const kind of ['copy', 'cut', 'paste'])\n"
      "  document.addEventListener(kind, () => setTimeout(() => report(kind + '?'), 0));\n"
      "</script>\n";
  ServePage("/menu.html", Page("menu", fields));
  auto zorvel = StartOn("/menu.html", "menu");
  ASSERT_NE(zorvel, nullptr);

  // The engine works in a process of its own: each key waits until the page
  // has reported the step before it.
  auto key = [&](const std::string& keys) {
    testing::Xdotool(*session_, {"key", "--clearmodifiers", keys});
  };
  Click(200, 100);
  ASSERT_TRUE(WaitForRequest("/focus?a1")) << "field a did not take the focus";
  key("ctrl+a");
  ASSERT_TRUE(WaitForRequest("/select?a1")) << "select-all did not reach field a";
  key("ctrl+c");
  ASSERT_TRUE(WaitForRequest("/copy?1")) << "copy did not reach the page";
  Click(200, 300);
  ASSERT_TRUE(WaitForRequest("/focus?b1")) << "field b did not take the focus";
  key("shift+Insert");
  EXPECT_TRUE(WaitForRequest("/value?b=hello")) << "copy and paste did not carry the text";

  Click(200, 100);
  ASSERT_TRUE(WaitForRequest("/focus?a2"));
  key("ctrl+a");
  ASSERT_TRUE(WaitForRequest("/select?a2"));
  key("ctrl+x");
  EXPECT_TRUE(WaitForRequest("/value?a=")) << "cut did not take the text";
  ASSERT_TRUE(WaitForRequest("/cut?1"));
  Click(200, 300);
  ASSERT_TRUE(WaitForRequest("/focus?b2"));
  key("ctrl+v");
  EXPECT_TRUE(WaitForRequest("/value?b=hellohello"));
}

TEST_F(ZorvelProgramTest, SettingsOfAShiftJisPageAreReadByItsCharset) {
  auto probe = StartProbe();
  ASSERT_NE(probe, nullptr);
  // A page in Shift_JIS that declares so only in its <meta>: the full-width
  // dollar sign (81 90) stands for a double quote, and the link uses it.
  const std::string fullWidthDollar = "\x81\x90";
  std::string page =
      "<!DOCTYPE html>\n<html><head>\n"
      "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=Shift_JIS\">\n"
      "<!--ZORVEL W-COUTE=" + fullWidthDollar + " /ZORVEL-->\n"
      "<script>addEventListener('load', () => fetch('/loaded?sjis'));</script>\n"
      "</head><body style=\"margin:0\">\n<p>\x83\x81\x83\x6a\x83\x85\x81\x5b</p>\n" +
      Band("cmd/%3C!--(SENDMSGC%20_TEXT%20" + fullWidthDollar + "A" + fullWidthDollar + ")--%3E", 0) +
      "<p>" + std::string(200, '.') + "</p></body></html>\n";
  LoopbackResponse response;
  response.body = page;
  response.headers = {{"Content-Type", "text/html"}};
  server_.Serve("/sjis.html", response);
  auto zorvel = StartOn("/sjis.html", "sjis");
  ASSERT_NE(zorvel, nullptr);

  ClickBand(0);
  auto record = NextEvent(*probe, "copydata");
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->Get("text"), "_TEXT \"A\"");
}
}  // namespace
}  // namespace zorvel

namespace zorvel {
namespace {

// The program's output and exit status, run through the shell so that
// standard error is read too; `environment` is put before the command.
std::pair<std::string, int> RunProgram(const std::string& environment, const std::string& args) {
  testing::ChildProcess::Launch launch;
  launch.argv = {"sh", "-c",
                 environment + " '" + std::string(ZORVEL_BINARY_DIR) +
                     "/src/platform/gtk/zorvel' " + args + " 2>&1; echo \"exit=$?\""};
  launch.captureStdout = true;
  std::string error;
  auto child = testing::ChildProcess::Spawn(launch, error);
  EXPECT_NE(child, nullptr) << error;
  std::string output;
  while (child) {
    auto line = child->ReadLine(std::chrono::seconds(20));
    if (!line) break;
    output += *line + "\n";
  }
  const auto at = output.rfind("exit=");
  const int status = at == std::string::npos ? -1 : std::stoi(output.substr(at + 5));
  return {output, status};
}

TEST(ZorvelProgram, AnswersHelpAndVersionWithoutADisplay) {
  auto [help, helpStatus] = RunProgram("env -u DISPLAY", "--help");
  EXPECT_EQ(helpStatus, 0) << help;
  EXPECT_NE(help.find("Usage: zorvel [FILE]"), std::string::npos) << help;
  auto [version, versionStatus] = RunProgram("env -u DISPLAY", "--version");
  EXPECT_EQ(versionStatus, 0);
  EXPECT_EQ(version.rfind("zorvel 3.0.2\n", 0), 0u) << version;
}

TEST(ZorvelProgram, SaysSoAndFailsWithoutAnXDisplay) {
  auto [unset, unsetStatus] = RunProgram("env -u DISPLAY -u WAYLAND_DISPLAY", "");
  EXPECT_NE(unsetStatus, 0);
  EXPECT_NE(unset.find("zorvel: cannot open the X11 display (DISPLAY is not set)"),
            std::string::npos)
      << unset;
  // A display that is named but not there.
  auto [absent, absentStatus] = RunProgram("DISPLAY=:9999", "");
  EXPECT_NE(absentStatus, 0);
  EXPECT_NE(absent.find("cannot open the X11 display \":9999\""), std::string::npos) << absent;
}

}  // namespace
}  // namespace zorvel
