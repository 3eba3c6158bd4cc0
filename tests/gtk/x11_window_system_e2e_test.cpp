// The X11 window system against a real X server (Xvfb), with and without a
// window manager (openbox), and the CAD link's delivery protocol against the
// zorvel-cad-probe receiver.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/gtk/x11_window_system.h"
#include "support/cad_probe.h"
#include "support/x_session.h"
#include "support/x_test_client.h"

namespace zorvel {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using testing::CadProbe;
using testing::FlatJson;
using testing::WaitUntil;
using testing::XSession;
using testing::XTestClient;


std::unique_ptr<XSession> StartSession(bool windowManager) {
  std::string error;
  auto session = XSession::Start({.windowManager = windowManager}, error);
  // Never a skip: a missing Xvfb or openbox must show up as a failure.
  EXPECT_NE(session, nullptr) << error;
  return session;
}

X11WindowSystem::Options On(const XSession& session) {
  X11WindowSystem::Options options;
  options.displayName = session.DisplayName();
  return options;
}

// The windows of `ours` in enumeration order.
std::vector<WindowHandle> Enumerated(X11WindowSystem& windows, const std::set<WindowHandle>& ours) {
  std::vector<WindowHandle> order;
  windows.EnumTopLevelWindows([&](WindowHandle w) {
    if (ours.count(w) != 0) order.push_back(w);
    return true;
  });
  return order;
}

long long MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

std::string HexBytes(const std::vector<std::uint8_t>& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t b : bytes) {
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  return hex;
}

std::vector<std::uint8_t> Utf16LeWithZero(std::u16string_view text) {
  std::vector<std::uint8_t> bytes;
  for (char16_t c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  bytes.push_back(0);
  bytes.push_back(0);
  return bytes;
}

// ---------------------------------------------------------------------------
// Enumeration, titles, window state: with and without a window manager.

class X11WindowsTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    session_ = StartSession(GetParam());
    ASSERT_NE(session_, nullptr);
    client_ = std::make_unique<XTestClient>(session_->DisplayName());
    ASSERT_TRUE(client_->Connected());
    windows_ = std::make_unique<X11WindowSystem>(On(*session_));
    ASSERT_TRUE(windows_->IsConnected());
  }
  // With a window manager a window is listed only once it is managed.
  void WaitUntilListed(const std::set<WindowHandle>& ours) {
    ASSERT_TRUE(WaitUntil([&] { return Enumerated(*windows_, ours).size() == ours.size(); }))
        << "windows not listed";
  }

  std::unique_ptr<XSession> session_;
  std::unique_ptr<XTestClient> client_;
  std::unique_ptr<X11WindowSystem> windows_;
};

TEST_P(X11WindowsTest, ListsWindowsTopFirstAndFollowsActivation) {
  const WindowHandle a = client_->CreateWindow(XTestClient::Named("order A"));
  const WindowHandle b = client_->CreateWindow(XTestClient::Named("order B"));
  const WindowHandle c = client_->CreateWindow(XTestClient::Named("order C"));
  const std::set<WindowHandle> ours{a, b, c};
  WaitUntilListed(ours);

  // Activating a window puts it on top; after C, A, B the order from the top
  // is B, A, C whatever the order was before.
  for (WindowHandle w : {c, a, b}) {
    windows_->SetForegroundWindow(w);
    EXPECT_TRUE(WaitUntil([&] { return Enumerated(*windows_, ours).front() == w; }))
        << "window " << w << " did not come to the top";
  }
  EXPECT_EQ(Enumerated(*windows_, ours), (std::vector<WindowHandle>{b, a, c}));

  // The visitor ends the enumeration by returning false.
  int visited = 0;
  windows_->EnumTopLevelWindows([&](WindowHandle) { return ++visited < 2; });
  EXPECT_EQ(visited, 2);

  // The backend's own sender window is never listed.
  std::set<WindowHandle> all;
  windows_->EnumTopLevelWindows([&](WindowHandle w) { return all.insert(w), true; });
  EXPECT_EQ(all.count(windows_->SenderWindow()), 0u);
}

TEST_P(X11WindowsTest, ReadsTitlesFromNetWmNameThenWmName) {
  struct Case {
    XTestClient::Title title;
    std::u16string expected;
  };
  const std::string longTitle(400, 'A');
  const std::vector<Case> cases = {
      {XTestClient::Named("AutoCAD 2018 - [図面1.dwg]"), u"AutoCAD 2018 - [図面1.dwg]"},
      // _NET_WM_NAME wins over WM_NAME.
      {XTestClient::Named("BricsCAD Pro – Zeichnung", "old name"),
       u"BricsCAD Pro – Zeichnung"},
      // WM_NAME of type STRING is Latin-1.
      {XTestClient::Named(std::nullopt, "Caf\xE9 ZWCAD 2015"), u"Caf\u00E9 ZWCAD 2015"},
      {XTestClient::Named(std::nullopt, "ZWCAD 2015 図面", "UTF8_STRING"), u"ZWCAD 2015 図面"},
      // An empty _NET_WM_NAME says nothing; WM_NAME still does.
      {XTestClient::Named("", "DraftSight - [a.dwg]"), u"DraftSight - [a.dwg]"},
      {XTestClient::Named(std::nullopt), u""},
      // Characters outside the BMP become surrogate pairs.
      {XTestClient::Named("AutoCAD 2010 \xF0\x9F\x98\x80"), u"AutoCAD 2010 \U0001F600"},
      // Cut to 299 code units.
      {XTestClient::Named(longTitle), std::u16string(299, u'A')},
  };
  std::set<WindowHandle> ours;
  std::vector<WindowHandle> handles;
  for (const Case& c : cases) {
    handles.push_back(client_->CreateWindow(c.title));
    ours.insert(handles.back());
  }
  WaitUntilListed(ours);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(windows_->GetWindowText(handles[i]), cases[i].expected) << "case " << i;
  }

  // Exact match only, over the whole title.
  EXPECT_EQ(windows_->FindWindowByTitle(u"AutoCAD 2018 - [図面1.dwg]"), handles[0]);
  EXPECT_EQ(windows_->FindWindowByTitle(u"AutoCAD 2018"), 0u);
  EXPECT_EQ(windows_->FindWindowByTitle(u"autocad 2018 - [図面1.dwg]"), 0u);
  EXPECT_EQ(windows_->FindWindowByTitle(std::u16string(400, u'A')), handles.back());
}

TEST_P(X11WindowsTest, WindowThatHasGoneIsHarmless) {
  const WindowHandle gone = client_->CreateWindow(XTestClient::Named("AutoCAD 2019 - gone"));
  WaitUntilListed({gone});
  client_->Destroy(gone);

  // Every call answers "nothing" instead of ending the program on BadWindow.
  EXPECT_EQ(windows_->GetWindowText(gone), u"");
  EXPECT_FALSE(windows_->IsIconic(gone));
  windows_->RestoreWindow(gone);
  windows_->SetForegroundWindow(gone);
  EXPECT_FALSE(windows_->PostKeyMessage(gone, kWmKeyDown, 0x41, kKeyLParamAltDown));
  const auto start = Clock::now();
  EXPECT_FALSE(windows_->SendCopyData(gone, 1, {0, 0}));
  EXPECT_LT(MillisecondsSince(start), 1000) << "a missing window needs no waiting";
  EXPECT_EQ(windows_->FindWindowByTitle(u"AutoCAD 2019 - gone"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Desktop, X11WindowsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Openbox" : "NoWindowManager";
                         });

// A window manager that reparents but keeps no _NET_CLIENT_LIST_STACKING
// (twm and other ICCCM-only managers), played by the test: each client
// window, marked with WM_STATE, sits inside an untitled frame.
TEST(X11FramesTest, ClientWindowsInsideFramesAreListedInFrameOrder) {
  auto session = StartSession(false);
  ASSERT_NE(session, nullptr);
  XTestClient client(session->DisplayName());
  Display* display = client.display();
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  auto framed = [&](const std::string& title) {
    const Window frame = client.CreateWindow(XTestClient::Named(std::nullopt));
    // A decoration layer between frame and client, as many managers have.
    const Window inner = XCreateSimpleWindow(display, frame, 0, 0, 150, 80, 0, 0, 0);
    XMapWindow(display, inner);
    const Window app = client.CreateWindow(XTestClient::Named(title));
    const long state[2] = {1, 0};  // NormalState, no icon window
    XChangeProperty(display, app, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(state), 2);
    XReparentWindow(display, app, inner, 0, 0);
    XSync(display, False);
    return std::pair<WindowHandle, Window>{app, frame};
  };
  const auto [lower, lowerFrame] = framed("AutoCAD 2007 - [lower.dwg]");
  const WindowHandle upper = framed("AutoCAD 2008 - [upper.dwg]").first;

  X11WindowSystem windows(On(*session));
  EXPECT_EQ(Enumerated(windows, {lower, upper}), (std::vector<WindowHandle>{upper, lower}));
  EXPECT_EQ(windows.FindWindowByTitle(u"AutoCAD 2007 - [lower.dwg]"), lower);
  XRaiseWindow(display, lowerFrame);
  XSync(display, False);
  EXPECT_EQ(Enumerated(windows, {lower, upper}), (std::vector<WindowHandle>{lower, upper}));
}

TEST(X11IconicTest, MinimisedWindowIsIconicUntilRestored) {
  auto session = StartSession(true);
  ASSERT_NE(session, nullptr);
  std::string error;
  auto probe = CadProbe::Start(*session, "AutoCAD LT 2009 - [Drawing1.dwg]", {"--iconic"}, error);
  ASSERT_NE(probe, nullptr) << error;
  X11WindowSystem windows(On(*session));
  const WindowHandle cad = windows.FindWindowByTitle(u"AutoCAD LT 2009 - [Drawing1.dwg]");
  ASSERT_EQ(cad, probe->Window());
  ASSERT_TRUE(WaitUntil([&] { return windows.IsIconic(cad); })) << "never became iconic";

  windows.RestoreWindow(cad);
  XTestClient client(session->DisplayName());
  EXPECT_TRUE(WaitUntil([&] { return !windows.IsIconic(cad) && client.Viewable(cad); }))
      << "not restored";

  const WindowHandle normal = client.CreateWindow(XTestClient::Named("plain"));
  EXPECT_TRUE(WaitUntil([&] { return windows.FindWindowByTitle(u"plain") == normal; }));
  EXPECT_FALSE(windows.IsIconic(normal));
}

// ---------------------------------------------------------------------------
// Delivery to the probe on a desktop with a window manager.

class X11DeliveryTest : public ::testing::Test {
 protected:
  static constexpr const char* kTitle = "AutoCAD 2018 - [Drawing1.dwg]";

  void SetUp() override {
    session_ = StartSession(true);
    ASSERT_NE(session_, nullptr);
    std::string error;
    probe_ = CadProbe::Start(*session_, kTitle, {}, error);
    ASSERT_NE(probe_, nullptr) << error;
    windows_ = std::make_unique<X11WindowSystem>(On(*session_));
    ASSERT_TRUE(windows_->IsConnected());
    cad_ = windows_->FindWindowByTitle(u"AutoCAD 2018 - [Drawing1.dwg]");
    ASSERT_EQ(cad_, probe_->Window());
  }

  // The next line of the probe, which must be of the given event.
  FlatJson Expect(const std::string& event) {
    auto line = probe_->Next();
    if (!line) {
      ADD_FAILURE() << "the probe printed nothing; expected " << event;
      return {};
    }
    EXPECT_EQ(line->Get("event"), event) << "text: " << line->Get("text");
    return *line;
  }

  std::unique_ptr<XSession> session_;
  std::unique_ptr<CadProbe> probe_;
  std::unique_ptr<X11WindowSystem> windows_;
  WindowHandle cad_ = 0;
};

TEST_F(X11DeliveryTest, RecordArrivesByteExact) {
  struct Case {
    std::uint64_t dwData;
    std::vector<std::uint8_t> data;
    std::string text;  // as the probe decodes it
  };
  // The command line "^c-LAYER;S;&Wall 1&;;" after preparation, written out
  // by hand: two cancels, CRs for the semicolons, quotes for "&".
  const std::vector<std::uint8_t> layer = {
      0x03, 0, 0x03, 0, 0x2D, 0, 0x4C, 0, 0x41, 0, 0x59, 0, 0x45, 0, 0x52, 0,
      0x0D, 0, 0x53, 0, 0x0D, 0, 0x22, 0, 0x57, 0, 0x61, 0, 0x6C, 0, 0x6C, 0,
      0x20, 0, 0x31, 0, 0x22, 0, 0x0D, 0, 0x0D, 0, 0x00, 0};
  std::vector<std::uint8_t> large(300 * 1024);
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 7 + 1);
  large[large.size() - 2] = large[large.size() - 1] = 0;
  const std::vector<Case> cases = {
      {1, layer, "\x03\x03-LAYER\rS\r\"Wall 1\"\r\r"},
      {1, {3, 0, 3, 0, 0, 0}, "\x03\x03"},
      {1, Utf16LeWithZero(u"_TEXT 図面 \U0001F600"), "_TEXT 図面 \xF0\x9F\x98\x80"},
      {0x1122334455667788ULL, {0, 0}, ""},
      {1, large, ""},
  };
  ASSERT_EQ(layer.size(), 44u);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const Case& c = cases[i];
    EXPECT_TRUE(windows_->SendCopyData(cad_, c.dwData, c.data));
    const FlatJson line = Expect("copydata");
    EXPECT_EQ(line.Get("dwData"), std::to_string(c.dwData));
    EXPECT_EQ(line.Get("cbData"), std::to_string(c.data.size()));
    EXPECT_EQ(line.Get("bytes"), HexBytes(c.data));
    if (&c != &cases.back()) {
      EXPECT_EQ(line.Get("text"), c.text);
    }
    EXPECT_EQ(line.Get("zero_terminated"), "true");
  }
}

TEST_F(X11DeliveryTest, SendCopyDataReturnsOnlyOnceTheReceiverHasTakenTheRecord) {
  ASSERT_TRUE(probe_->Process().Pause());
  std::thread resume([this] {
    std::this_thread::sleep_for(400ms);
    probe_->Process().Resume();
  });
  const auto start = Clock::now();
  const bool taken = windows_->SendCopyData(cad_, 1, Utf16LeWithZero(u"LINE"));
  const auto elapsed = MillisecondsSince(start);
  resume.join();
  EXPECT_TRUE(taken);
  EXPECT_GE(elapsed, 400) << "returned before the stopped receiver could have taken it";
  auto line = probe_->Next();
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->Get("text"), "LINE");
}

TEST_F(X11DeliveryTest, UnresponsiveReceiverFailsWithinTheBound) {
  // A program that never reads its messages.
  XTestClient deaf(session_->DisplayName());
  const WindowHandle silent = deaf.CreateWindow(XTestClient::Named("AutoCAD 2015 - hung"));
  auto start = Clock::now();
  EXPECT_FALSE(windows_->SendCopyData(silent, 1, Utf16LeWithZero(u"LINE")));
  auto elapsed = MillisecondsSince(start);
  EXPECT_GE(elapsed, x11::kCopyDataAckTimeoutMs - 50);
  EXPECT_LT(elapsed, x11::kCopyDataAckTimeoutMs + 1000);

  // A receiver that wakes up after the sender gave up finds the record
  // withdrawn and runs nothing; the next record goes through as usual.
  ASSERT_TRUE(probe_->Process().Pause());
  start = Clock::now();
  EXPECT_FALSE(windows_->SendCopyData(cad_, 1, Utf16LeWithZero(u"LATE")));
  EXPECT_LT(MillisecondsSince(start), x11::kCopyDataAckTimeoutMs + 1000);
  probe_->Process().Resume();
  Expect("copydata_missing");
  EXPECT_TRUE(windows_->SendCopyData(cad_, 1, Utf16LeWithZero(u"NEXT")));
  EXPECT_EQ(Expect("copydata").Get("text"), "NEXT");
}

TEST_F(X11DeliveryTest, ShorterBoundIsHonoured) {
  X11WindowSystem::Options options = On(*session_);
  options.copyDataAckTimeoutMs = 300;
  X11WindowSystem quick(options);
  ASSERT_TRUE(probe_->Process().Pause());
  const auto start = Clock::now();
  EXPECT_FALSE(quick.SendCopyData(cad_, 1, Utf16LeWithZero(u"X")));
  const auto elapsed = MillisecondsSince(start);
  EXPECT_GE(elapsed, 250);
  EXPECT_LT(elapsed, 1300);
}

TEST_F(X11DeliveryTest, KeyMessagesArriveInOrderBetweenRecords) {
  struct Key {
    std::uint32_t message;
    std::uintptr_t wParam;
  };
  // Alt down, then F as an Alt combination, then O, "-", and a zero key.
  const std::vector<Key> keys = {{kWmSysKeyDown, kVkMenu}, {kWmSysKeyDown, 0x46},
                                 {kWmKeyDown, 0x4F}, {kWmKeyDown, 0x2D}, {kWmKeyDown, 0}};
  for (const Key& k : keys) {
    EXPECT_TRUE(windows_->PostKeyMessage(cad_, k.message, k.wParam, kKeyLParamAltDown));
  }
  EXPECT_TRUE(windows_->SendCopyData(cad_, 1, Utf16LeWithZero(u"MID")));
  EXPECT_TRUE(windows_->PostKeyMessage(cad_, kWmKeyDown, 0x41, kKeyLParamAltDown));

  double previous = -1;
  for (const Key& k : keys) {
    const FlatJson line = Expect("key");
    EXPECT_EQ(line.Get("message"), std::to_string(k.message));
    EXPECT_EQ(line.Get("wParam"), std::to_string(k.wParam));
    EXPECT_EQ(line.Get("lParam"), "536870913");
    EXPECT_EQ(line.Get("lParam_hex"), "0x20000001");
    const double t = std::stod(line.Get("t_ms"));
    EXPECT_GE(t, previous);
    previous = t;
  }
  EXPECT_EQ(Expect("copydata").Get("text"), "MID");
  EXPECT_EQ(Expect("key").Get("wParam"), "65");
  EXPECT_FALSE(probe_->Next(200ms).has_value()) << "more than was sent";
}

}  // namespace
}  // namespace zorvel
