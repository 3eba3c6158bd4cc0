// The CAD link of the core (discovery, command lines, key sequences) over
// the Linux services, against zorvel-cad-probe windows on an Xvfb desktop
// with openbox: what a CAD program on Linux receives from a clicked link.
#include <gtest/gtest.h>

#include <glib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "cadlink/cad_window_discovery.h"
#include "cadlink/command_delivery.h"
#include "platform/gtk/c_drive.h"
#include "platform/gtk/curl_internet.h"
#include "platform/gtk/gio_file_system.h"
#include "platform/gtk/gkeyfile_profile_store.h"
#include "platform/gtk/glib_system.h"
#include "platform/gtk/x11_window_system.h"
#include "support/cad_probe.h"
#include "support/x_session.h"
#include "support/x_test_client.h"

namespace zorvel {
namespace {

using testing::CadProbe;
using testing::FlatJson;
using testing::WaitUntil;
using testing::XSession;
using testing::XTestClient;

// The Linux program's services, on a test display and a scratch folder.
class LinuxPlatform {
 public:
  explicit LinuxPlatform(const XSession& session)
      : folder_(MakeFolder()),
        drive_(folder_ + "/c-drive"),
        windows_(Options(session)),
        system_(drive_),
        files_(drive_),
        profile_(folder_ + "/profile.ini"),
        platform_{windows_, system_, files_, internet_, profile_} {
    drive_.EnsureRootExists();
  }
  ~LinuxPlatform() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  Platform& platform() { return platform_; }
  X11WindowSystem& windows() { return windows_; }

 private:
  static std::string MakeFolder() {
    char* made = g_dir_make_tmp("zorvel-cadlink-XXXXXX", nullptr);
    std::string folder = made != nullptr ? made : "/tmp";
    g_free(made);
    return folder;
  }
  static X11WindowSystem::Options Options(const XSession& session) {
    X11WindowSystem::Options options;
    options.displayName = session.DisplayName();
    return options;
  }

  std::string folder_;
  CDrive drive_;
  X11WindowSystem windows_;
  GlibSystem system_;
  GioFileSystem files_;
  CurlInternet internet_;
  GKeyFileProfileStore profile_;
  Platform platform_;
};

class CadLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    session_ = XSession::Start({}, error);
    ASSERT_NE(session_, nullptr) << error;  // never a skip
    linux_ = std::make_unique<LinuxPlatform>(*session_);
    ASSERT_TRUE(linux_->windows().IsConnected());
    g_hwndCad = 0;
  }
  std::unique_ptr<CadProbe> StartProbe(const std::string& title,
                                       const std::vector<std::string>& args = {}) {
    std::string error;
    auto probe = CadProbe::Start(*session_, title, args, error);
    EXPECT_NE(probe, nullptr) << error;
    return probe;
  }
  // With a window manager a window joins the stacking list once managed.
  void ActivateAndWait(WindowHandle window) {
    X11WindowSystem& windows = linux_->windows();
    windows.SetForegroundWindow(window);
    EXPECT_TRUE(WaitUntil([&] {
      WindowHandle top = 0;
      windows.EnumTopLevelWindows([&](WindowHandle w) { return top = w, false; });
      return top == window;
    })) << "window " << window << " did not come to the top";
  }

  std::unique_ptr<XSession> session_;
  std::unique_ptr<LinuxPlatform> linux_;
};

TEST_F(CadLinkTest, DiscoveryTakesTheHighestWindowWithACadTitle) {
  auto older = StartProbe("AutoCAD 2009 - [a.dwg]");
  auto newer = StartProbe("BricsCAD Pro - [b.dwg]");
  ASSERT_TRUE(older && newer);
  XTestClient client(session_->DisplayName());
  const WindowHandle notes = client.CreateWindow(XTestClient::Named("Notes - AutoCAD 2009"));

  ActivateAndWait(older->Window());
  ActivateAndWait(newer->Window());
  ActivateAndWait(notes);  // on top, but its title does not begin with a prefix
  EXPECT_TRUE(FindCadWindow(linux_->platform()));
  EXPECT_EQ(g_hwndCad, newer->Window());

  ActivateAndWait(older->Window());
  EXPECT_TRUE(FindCadWindow(linux_->platform()));
  EXPECT_EQ(g_hwndCad, older->Window());

  // Once the CAD programs are gone, an earlier result does not survive.
  older.reset();
  newer.reset();
  EXPECT_TRUE(WaitUntil([&] { return !FindCadWindow(linux_->platform()); }));
  EXPECT_EQ(g_hwndCad, 0u);
}

TEST_F(CadLinkTest, MinimisedCadWindowIsRestoredAndReceivesTheLinkAsSent) {
  auto cad = StartProbe("Autodesk AutoCAD 2018 - [Drawing1.dwg]", {"--iconic"});
  ASSERT_NE(cad, nullptr);
  X11WindowSystem& windows = linux_->windows();
  ASSERT_TRUE(WaitUntil([&] { return windows.IsIconic(cad->Window()); }));
  ASSERT_TRUE(FindCadWindow(linux_->platform()));
  ASSERT_EQ(g_hwndCad, cad->Window());

  EXPECT_TRUE(SendCommandLine(linux_->platform(), u"&", u"^c-LAYER;S;&Wall 1&;;"));
  // The window manager restores it in its own time.
  EXPECT_TRUE(WaitUntil([&] { return !windows.IsIconic(cad->Window()); }));
  auto line = cad->Next();
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->Get("event"), "copydata");
  EXPECT_EQ(line->Get("dwData"), "1");
  EXPECT_EQ(line->Get("cbData"), "44");
  // The code units of the prepared text and its zero, each little-endian.
  const std::vector<std::uint16_t> units = {
      0x0003, 0x0003, 0x002D, 0x004C, 0x0041, 0x0059, 0x0045, 0x0052, 0x000D, 0x0053, 0x000D,
      0x0022, 0x0057, 0x0061, 0x006C, 0x006C, 0x0020, 0x0031, 0x0022, 0x000D, 0x000D, 0x0000};
  std::string hex;
  for (std::uint16_t unit : units) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02x%02x", unit & 0xFF, unit >> 8);
    hex += buffer;
  }
  EXPECT_EQ(line->Get("bytes"), hex);
  EXPECT_EQ(line->Get("text"), "\x03\x03-LAYER\rS\r\"Wall 1\"\r\r");

  EXPECT_TRUE(SendKeySequence(linux_->platform(), u"fo"));
  const std::vector<std::pair<std::string, std::string>> keys = {
      {"260", "18"}, {"260", "70"}, {"256", "79"}};  // Alt, Alt+F, O
  for (const auto& [message, wParam] : keys) {
    auto key = cad->Next();
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->Get("event"), "key");
    EXPECT_EQ(key->Get("message"), message);
    EXPECT_EQ(key->Get("wParam"), wParam);
    EXPECT_EQ(key->Get("lParam_hex"), "0x20000001");
  }
  EXPECT_FALSE(cad->Next(std::chrono::milliseconds(200)).has_value()) << "no key-up messages";
}

}  // namespace
}  // namespace zorvel
