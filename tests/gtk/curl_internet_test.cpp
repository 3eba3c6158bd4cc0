// The libcurl client against a loopback HTTP server: requests, streamed
// bodies, status codes, redirects, broken transfers and refused addresses.
#include "platform/gtk/curl_internet.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gtk/support/loopback_http_server.h"

namespace zorvel {
namespace {

using testing::LoopbackHttpServer;
using testing::LoopbackResponse;

// The desktop's proxy settings are GNOME's, held in memory: set before
// anything in this program asks GIO for its proxy resolver, which GIO
// chooses once.  Until a test sets a proxy, every address goes direct.
const bool kGnomeProxySettingsInMemory = [] {
  g_setenv("XDG_CURRENT_DESKTOP", "GNOME", TRUE);
  g_setenv("GSETTINGS_BACKEND", "memory", TRUE);
  return true;
}();

// Lets the resolver hear of changed settings, which GSettings announces
// through the main context.
void DeliverSettingsChanges() {
  g_settings_sync();
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

// Short limits, so that the stall cases end quickly.
constexpr CurlTimeouts kQuickTimeouts{5, 1};

std::string Pattern(std::size_t size) {
  std::string text(size, '\0');
  for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
  return text;
}

LoopbackResponse Body(std::string body) {
  LoopbackResponse response;
  response.body = std::move(body);
  return response;
}

class CurlInternetTest : public ::testing::Test {
 protected:
  OpenUrlResult Open(const std::string& url) {
    session_ = internet_.OpenSession();
    return session_->OpenUrl(FromUtf8(url));
  }

  // Reads in blocks of `block` bytes until a short read; the sizes of the
  // reads, and the body in `body`.
  static std::vector<int> ReadAll(IInternetStream& stream, std::string& body, std::size_t block = 1024) {
    std::vector<int> reads;
    std::vector<std::uint8_t> buffer(block);
    for (;;) {
      const int n = stream.Read(buffer.data(), buffer.size());
      reads.push_back(n);
      if (n > 0) body.append(buffer.begin(), buffer.begin() + n);
      if (n < static_cast<int>(block)) return reads;
    }
  }

  LoopbackHttpServer server_;
  CurlInternet internet_{kQuickTimeouts};
  std::unique_ptr<IInternetSession> session_;
};

TEST_F(CurlInternetTest, SendsOneGetWithAgentAndNoCacheHeaders) {
  server_.Serve("/menu/a.dwg?v=1", Body("x"));
  OpenUrlResult result = Open(server_.Url("/menu/a.dwg?v=1"));
  ASSERT_EQ(result.outcome, OpenUrlResult::Outcome::kOpened);

  const std::vector<testing::RecordedRequest> requests = server_.Requests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "GET");
  EXPECT_EQ(requests[0].target, "/menu/a.dwg?v=1");
  EXPECT_EQ(requests[0].headers.at("user-agent"), "Zorvel");
  EXPECT_EQ(requests[0].headers.at("cache-control"), "no-cache");
  EXPECT_EQ(requests[0].headers.at("pragma"), "no-cache");
}

TEST_F(CurlInternetTest, BodyIsReadInFullBlocksUntilAShortRead) {
  struct Case {
    std::size_t size;
    std::vector<int> reads;
  };
  const Case cases[] = {
      {1500, {1024, 476}},
      {2048, {1024, 1024, 0}},
      {0, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string body = Pattern(c.size);
    server_.Serve("/file", Body(body));
    OpenUrlResult result = Open(server_.Url("/file"));
    ASSERT_EQ(result.outcome, OpenUrlResult::Outcome::kOpened);
    EXPECT_EQ(result.stream->StatusCode(), 200);
    EXPECT_EQ(result.stream->ContentLength(), static_cast<std::int64_t>(c.size));
    std::string received;
    EXPECT_EQ(ReadAll(*result.stream, received), c.reads);
    EXPECT_EQ(received, body);
  }
}

// Far more than the client holds back at once: the transfer is paused and
// resumed many times, and no byte may be lost or repeated on the way.
TEST_F(CurlInternetTest, LargeBodyArrivesWholeThroughSmallReads) {
  const std::string body = Pattern(3 * 1024 * 1024 + 17);
  server_.Serve("/big", Body(body));
  OpenUrlResult result = Open(server_.Url("/big"));
  ASSERT_EQ(result.outcome, OpenUrlResult::Outcome::kOpened);
  std::string received;
  const std::vector<int> reads = ReadAll(*result.stream, received, 1000);
  EXPECT_EQ(reads.back(), 745);
  EXPECT_EQ(received.size(), body.size());
  EXPECT_TRUE(received == body);
}

TEST_F(CurlInternetTest, ErrorPageIsAStreamWithItsStatus) {
  OpenUrlResult result = Open(server_.Url("/missing"));
  ASSERT_EQ(result.outcome, OpenUrlResult::Outcome::kOpened);
  EXPECT_EQ(result.stream->StatusCode(), 404);
  std::string received;
  ReadAll(*result.stream, received);
  EXPECT_EQ(received, "<html><body>not found</body></html>");
}

TEST_F(CurlInternetTest, RedirectsAreFollowedToTheFinalResponse) {
  server_.Redirect("/old", "/middle", 301);
  server_.Redirect("/middle", server_.Url("/new"), 302);
  server_.Serve("/new", Body("final body"));
  OpenUrlResult result = Open(server_.Url("/old"));
  ASSERT_EQ(result.outcome, OpenUrlResult::Outcome::kOpened);
  EXPECT_EQ(result.stream->StatusCode(), 200);
  EXPECT_EQ(result.stream->ContentLength(), 10);
  std::string received;
  ReadAll(*result.stream, received);
  EXPECT_EQ(received, "final body");
  ASSERT_EQ(server_.Requests().size(), 3u);
  EXPECT_EQ(server_.Requests()[2].headers.at("user-agent"), "Zorvel");
}

TEST_F(CurlInternetTest, EndlessRedirectsCannotBeOpened) {
  server_.Redirect("/loop", "/loop");
  OpenUrlResult result = Open(server_.Url("/loop"));
  EXPECT_EQ(result.outcome, OpenUrlResult::Outcome::kException);
  EXPECT_NE(result.errorCode, 0u);
  EXPECT_FALSE(result.description.empty());
  EXPECT_FALSE(result.stream);
}

TEST_F(CurlInternetTest, GoesThroughTheProxyOfTheDesktopsSettings) {
  ASSERT_TRUE(kGnomeProxySettingsInMemory);
  GSettingsSchemaSource* schemas = g_settings_schema_source_get_default();
  GSettingsSchema* schema =
      schemas != nullptr ? g_settings_schema_source_lookup(schemas, "org.gnome.system.proxy", TRUE)
                         : nullptr;
  ASSERT_NE(schema, nullptr) << "the desktop's proxy settings schema is needed for this test";
  g_settings_schema_unref(schema);
  GSettings* proxy = g_settings_new("org.gnome.system.proxy");
  GSettings* http = g_settings_new("org.gnome.system.proxy.http");
  // The loopback server plays the proxy; no host is exempt from it.
  g_settings_set_string(http, "host", "127.0.0.1");
  g_settings_set_int(http, "port", server_.Port());
  const gchar* const noHosts[] = {nullptr};
  g_settings_set_strv(proxy, "ignore-hosts", noHosts);
  g_settings_set_string(proxy, "mode", "manual");
  DeliverSettingsChanges();

  // A proxy is asked with the whole address.
  server_.Serve("http://plans.invalid/door.dwg", Body("through the proxy"));
  OpenUrlResult result = Open("http://plans.invalid/door.dwg");
  g_settings_set_string(proxy, "mode", "none");
  DeliverSettingsChanges();
  g_object_unref(http);
  g_object_unref(proxy);

  ASSERT_EQ(result.outcome, OpenUrlResult::Outcome::kOpened) << ToUtf8(result.description);
  std::string received;
  ReadAll(*result.stream, received);
  EXPECT_EQ(received, "through the proxy");
  ASSERT_EQ(server_.Requests().size(), 1u);
  EXPECT_EQ(server_.Requests()[0].target, "http://plans.invalid/door.dwg");
}

// A web server must not be able to send a download to a local file.
TEST_F(CurlInternetTest, RedirectToALocalFileIsRefused) {
  server_.Redirect("/sneaky", "file:///etc/passwd");
  OpenUrlResult result = Open(server_.Url("/sneaky"));
  EXPECT_EQ(result.outcome, OpenUrlResult::Outcome::kException);
  EXPECT_FALSE(result.stream);
}

TEST_F(CurlInternetTest, BodyWithoutLengthRunsToTheClose) {
  LoopbackResponse response = Body(Pattern(3000));
  response.announceLength = false;
  server_.Serve("/stream", response);
  OpenUrlResult result = Open(server_.Url("/stream"));
  ASSERT_EQ(result.outcome, OpenUrlResult::Outcome::kOpened);
  EXPECT_EQ(result.stream->ContentLength(), -1);
  std::string received;
  EXPECT_EQ(ReadAll(*result.stream, received), (std::vector<int>{1024, 1024, 952}));
  EXPECT_EQ(received, Pattern(3000));
}

TEST_F(CurlInternetTest, BodyCutShortOfItsLengthBreaksTheRead) {
  LoopbackResponse response = Body(Pattern(5000));
  response.closeAfter = 2500;
  server_.Serve("/cut", response);
  OpenUrlResult result = Open(server_.Url("/cut"));
  ASSERT_EQ(result.outcome, OpenUrlResult::Outcome::kOpened);
  std::string received;
  const std::vector<int> reads = ReadAll(*result.stream, received);
  EXPECT_EQ(reads, (std::vector<int>{1024, 1024, -1}));
  // Once broken, it stays broken.
  std::uint8_t more[16];
  EXPECT_EQ(result.stream->Read(more, sizeof more), -1);
}

TEST_F(CurlInternetTest, BodyThatStopsComingBreaksTheReadAfterTheStallTime) {
  LoopbackResponse response = Body(Pattern(4000));
  response.stallAfter = 1500;
  server_.Serve("/stall", response);
  OpenUrlResult result = Open(server_.Url("/stall"));
  ASSERT_EQ(result.outcome, OpenUrlResult::Outcome::kOpened);
  std::string received;
  EXPECT_EQ(ReadAll(*result.stream, received), (std::vector<int>{1024, -1}));
}

TEST_F(CurlInternetTest, ServerThatNeverAnswersCannotBeOpened) {
  LoopbackResponse response;
  response.stallBeforeHeaders = true;
  server_.Serve("/silent", response);
  OpenUrlResult result = Open(server_.Url("/silent"));
  EXPECT_EQ(result.outcome, OpenUrlResult::Outcome::kException);
  EXPECT_EQ(result.errorCode, 28u);  // CURLE_OPERATION_TIMEDOUT
  EXPECT_FALSE(result.description.empty());
}

TEST_F(CurlInternetTest, RefusedConnectionCannotBeOpened) {
  const int port = testing::UnusedLoopbackPort();
  ASSERT_NE(port, 0);
  OpenUrlResult result = Open("http://127.0.0.1:" + std::to_string(port) + "/a.dwg");
  EXPECT_EQ(result.outcome, OpenUrlResult::Outcome::kException);
  EXPECT_EQ(result.errorCode, 7u);  // CURLE_COULDNT_CONNECT
  // curl's own account names the address it tried.
  EXPECT_NE(ToUtf8(result.description).find(std::to_string(port)), std::string::npos)
      << ToUtf8(result.description);
}

TEST_F(CurlInternetTest, TextThatIsNotAUrlCannotBeOpened) {
  const std::string withNul = server_.Url("/a.dwg") + std::string(1, '\0') + "/other";
  for (const std::string& url : {std::string(), std::string("www.example.com/a.dwg"),
                                std::string("http://[bad/"), std::string("http://host/a\tb"), withNul}) {
    SCOPED_TRACE(url);
    OpenUrlResult result = Open(url);
    EXPECT_EQ(result.outcome, OpenUrlResult::Outcome::kException);
    EXPECT_EQ(result.errorCode, 3u);  // CURLE_URL_MALFORMAT
    EXPECT_FALSE(result.description.empty());
  }
  EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(CurlInternetTest, OtherKindsOfUrlGiveNoStream) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/a.dwg", "mailto:a@example.com"}) {
    SCOPED_TRACE(url);
    OpenUrlResult result = Open(url);
    EXPECT_EQ(result.outcome, OpenUrlResult::Outcome::kNoStream);
    EXPECT_FALSE(result.stream);
  }
}

}  // namespace
}  // namespace zorvel
