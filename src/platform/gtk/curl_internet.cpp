// libcurl (easy handle driven by the multi interface, URL API), GLib (URI
// schemes) and GIO (the desktop's proxy settings): the internet client of
// downloads.
#include "platform/gtk/curl_internet.h"

#include <curl/curl.h>
#include <gio/gio.h>
#include <glib.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "res/strings.h"

namespace zorvel {

namespace {

// The most body bytes held between the connection and the reader: beyond
// this the transfer is paused until the reader has taken some.
constexpr std::size_t kMaxBuffered = 64 * 1024;
constexpr long kMaxRedirects = 10;
// Longest single wait for the connection; curl's own time-outs end earlier
// waits when they fall due.
constexpr int kPollMilliseconds = 1000;

struct EasyDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct MultiDeleter {
  void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};
struct UrlDeleter {
  void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    const char a = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
    if (a != prefix[i]) return false;
  }
  return true;
}

// The proxy the desktop's settings name for `url` (GNOME's proxy settings,
// or the environment's elsewhere: GIO's default resolver, which the web
// view uses too), in curl's form; empty for a direct connection, which
// leaves curl to its own reading of the environment.
std::string SystemProxyFor(const std::string& url) {
  GProxyResolver* resolver = g_proxy_resolver_get_default();
  if (resolver == nullptr) return {};
  GError* error = nullptr;
  gchar** proxies = g_proxy_resolver_lookup(resolver, url.c_str(), nullptr, &error);
  g_clear_error(&error);
  std::string proxy;
  if (proxies != nullptr && proxies[0] != nullptr &&
      std::string_view(proxies[0]) != "direct://") {
    proxy = proxies[0];
    // GIO's "socks" leaves the version open; curl needs one named.
    if (proxy.rfind("socks://", 0) == 0) proxy.replace(0, 5, "socks5");
  }
  g_strfreev(proxies);
  return proxy;
}

// One GET request and its response, from the request to the end of the
// body.  Lives on the heap: curl's callbacks hold its address.
class CurlTransfer {
 public:
  CurlTransfer() { errorBuffer_[0] = '\0'; }
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;
  ~CurlTransfer() {
    if (multi_ && easy_ && added_) curl_multi_remove_handle(multi_.get(), easy_.get());
    easy_.reset();
    multi_.reset();
  }

  // Sets up the request for a parsed http or https URL and sends it.
  bool Start(std::unique_ptr<CURLU, UrlDeleter> url, const CurlTimeouts& timeouts,
             std::string proxy) {
    url_ = std::move(url);
    proxy_ = std::move(proxy);
    easy_.reset(curl_easy_init());
    multi_.reset(curl_multi_init());
    if (!easy_ || !multi_) return Fail(CURLE_FAILED_INIT);

    // Both cache headers, so that neither the server nor a proxy answers
    // from a cache.
    headers_.reset(curl_slist_append(nullptr, "Cache-Control: no-cache"));
    if (!headers_ || !curl_slist_append(headers_.get(), "Pragma: no-cache")) {
      return Fail(CURLE_OUT_OF_MEMORY);
    }

    CURL* h = easy_.get();
    const std::string agent = ToUtf8(res::kAppName);
    const bool set =
        curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer_) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_CURLU, url_.get()) == CURLE_OK &&
        // Only web addresses are fetched, also at the end of a redirect.
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_HTTPGET, 1L) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_USERAGENT, agent.c_str()) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers_.get()) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, timeouts.connectSeconds) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, timeouts.stallSeconds) == CURLE_OK &&
        // No signals: time-outs must not interrupt the user interface.
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
        // A proxy's tunnel answer is not the server's response.
        curl_easy_setopt(h, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_HEADERDATA, this) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody) == CURLE_OK &&
        curl_easy_setopt(h, CURLOPT_WRITEDATA, this) == CURLE_OK &&
        (proxy_.empty() || curl_easy_setopt(h, CURLOPT_PROXY, proxy_.c_str()) == CURLE_OK);
    if (!set) return Fail(CURLE_FAILED_INIT);
    if (curl_multi_add_handle(multi_.get(), h) != CURLM_OK) return Fail(CURLE_FAILED_INIT);
    added_ = true;
    return true;
  }

  // Runs the transfer until the final response's headers are in, or it has
  // ended.  True when there is a response to read.
  bool WaitForResponse() {
    RunUntil([this] { return headersDone_; });
    return headersDone_ || (done_ && result_ == CURLE_OK);
  }

  // Fills `out` unless the body ends first.  -1 when the transfer broke
  // (time-out, connection lost, body shorter than announced); the bytes of
  // the block being filled are then dropped, since the body is not whole.
  int Read(std::uint8_t* out, std::size_t size) {
    if (broken_) return -1;
    size = std::min<std::size_t>(size, INT_MAX);
    std::size_t filled = 0;
    while (filled < size) {
      const std::size_t available = buffer_.size() - offset_;
      if (available > 0) {
        const std::size_t n = std::min(available, size - filled);
        std::memcpy(out + filled, buffer_.data() + offset_, n);
        offset_ += n;
        filled += n;
        continue;
      }
      if (paused_) {
        // The buffer is empty: let the held-back bytes in.
        paused_ = false;
        curl_easy_pause(easy_.get(), CURLPAUSE_CONT);
        continue;
      }
      if (done_) {
        if (result_ != CURLE_OK) {
          broken_ = true;
          return -1;
        }
        break;
      }
      RunUntil([this] { return buffer_.size() > offset_ || paused_; });
    }
    return static_cast<int>(filled);
  }

  int StatusCode() const {
    long code = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &code);
    return static_cast<int>(code);
  }

  std::int64_t ContentLength() const {
    curl_off_t length = -1;
    if (curl_easy_getinfo(easy_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK) {
      return -1;
    }
    return length < 0 ? -1 : static_cast<std::int64_t>(length);
  }

  CURLcode Result() const { return result_; }
  // curl's own account of the failure, which names the host or the limit.
  std::string ErrorText() const {
    return errorBuffer_[0] != '\0' ? std::string(errorBuffer_) : curl_easy_strerror(result_);
  }

 private:
  bool Fail(CURLcode code) {
    done_ = true;
    result_ = code;
    return false;
  }

  void RunUntil(const std::function<bool()>& ready) {
    while (!done_ && !ready()) {
      int running = 0;
      const CURLMcode performed = curl_multi_perform(multi_.get(), &running);
      if (performed != CURLM_OK) {
        std::snprintf(errorBuffer_, sizeof errorBuffer_, "%s", curl_multi_strerror(performed));
        Fail(CURLE_FAILED_INIT);
        return;
      }
      CollectResult();
      // A paused transfer moves only once the reader has made room.
      if (done_ || ready() || paused_) return;
      curl_multi_poll(multi_.get(), nullptr, 0, kPollMilliseconds, nullptr);
    }
  }

  void CollectResult() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_.get(), &queued)) {
      if (message->msg == CURLMSG_DONE && message->easy_handle == easy_.get()) {
        done_ = true;
        result_ = message->data.result;
      }
    }
  }

  // Headers arrive a line at a time.  A header block ends with an empty
  // line; it is the final response unless it is an interim one (1xx) or a
  // redirect that curl goes on to follow.
  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    const std::string_view line(data, size * count);
    if (StartsWithIgnoringCase(line, "http/")) {
      transfer->locationSeen_ = false;
    } else if (StartsWithIgnoringCase(line, "location:")) {
      transfer->locationSeen_ = true;
    } else if (line == "\r\n" || line == "\n") {
      long code = 0;
      curl_easy_getinfo(transfer->easy_.get(), CURLINFO_RESPONSE_CODE, &code);
      const bool interim = code >= 100 && code < 200;
      const bool followed = code >= 300 && code < 400 && transfer->locationSeen_;
      if (!interim && !followed) transfer->headersDone_ = true;
    }
    return size * count;
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    const std::size_t n = size * count;
    transfer->headersDone_ = true;
    if (transfer->buffer_.size() - transfer->offset_ >= kMaxBuffered) {
      transfer->paused_ = true;
      return CURL_WRITEFUNC_PAUSE;
    }
    if (transfer->offset_ > 0) {
      transfer->buffer_.erase(transfer->buffer_.begin(),
                              transfer->buffer_.begin() + static_cast<std::ptrdiff_t>(transfer->offset_));
      transfer->offset_ = 0;
    }
    transfer->buffer_.insert(transfer->buffer_.end(), data, data + n);
    return n;
  }

  // Declared first so that they outlive the easy handle that points at them.
  std::unique_ptr<CURLU, UrlDeleter> url_;
  std::string proxy_;
  std::unique_ptr<curl_slist, SlistDeleter> headers_;
  std::unique_ptr<CURLM, MultiDeleter> multi_;
  std::unique_ptr<CURL, EasyDeleter> easy_;
  bool added_ = false;
  char errorBuffer_[CURL_ERROR_SIZE];

  std::vector<std::uint8_t> buffer_;
  std::size_t offset_ = 0;
  bool paused_ = false;
  bool locationSeen_ = false;
  bool headersDone_ = false;
  bool done_ = false;
  bool broken_ = false;
  CURLcode result_ = CURLE_OK;
};

class CurlInternetStream : public IInternetStream {
 public:
  explicit CurlInternetStream(std::unique_ptr<CurlTransfer> transfer)
      : transfer_(std::move(transfer)),
        status_(transfer_->StatusCode()),
        length_(transfer_->ContentLength()) {}

  int Read(std::uint8_t* buffer, std::size_t size) override { return transfer_->Read(buffer, size); }
  int StatusCode() const override { return status_; }
  std::int64_t ContentLength() const override { return length_; }

 private:
  std::unique_ptr<CurlTransfer> transfer_;
  int status_;
  std::int64_t length_;
};

OpenUrlResult Exception(std::uint32_t code, std::string description) {
  OpenUrlResult result;
  result.outcome = OpenUrlResult::Outcome::kException;
  result.errorCode = code;
  result.description = FromUtf8(description);
  return result;
}

class CurlInternetSession : public IInternetSession {
 public:
  explicit CurlInternetSession(const CurlTimeouts& timeouts) : timeouts_(timeouts) {}

  OpenUrlResult OpenUrl(TextView url) override {
    const std::string text = ToUtf8(url);
    // Only web addresses are fetched; any other kind of URL ("file:",
    // "ftp:", "mailto:") gets no stream.  Text without a scheme is not a URL.
    const char* scheme = g_uri_peek_scheme(text.c_str());
    if (scheme && std::string_view(scheme) != "http" && std::string_view(scheme) != "https") {
      return OpenUrlResult{};
    }
    // A NUL would cut the address short unseen: a different URL.
    if (text.find('\0') != std::string::npos) {
      return Exception(CURLE_URL_MALFORMAT, curl_easy_strerror(CURLE_URL_MALFORMAT));
    }
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed) return Exception(CURLE_OUT_OF_MEMORY, curl_easy_strerror(CURLE_OUT_OF_MEMORY));
    const CURLUcode parsedCode = curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0);
    if (parsedCode != CURLUE_OK) return Exception(CURLE_URL_MALFORMAT, curl_url_strerror(parsedCode));

    auto transfer = std::make_unique<CurlTransfer>();
    if (!transfer->Start(std::move(parsed), timeouts_, SystemProxyFor(text)) ||
        !transfer->WaitForResponse()) {
      return Exception(static_cast<std::uint32_t>(transfer->Result()), transfer->ErrorText());
    }
    OpenUrlResult result;
    result.outcome = OpenUrlResult::Outcome::kOpened;
    result.stream = std::make_unique<CurlInternetStream>(std::move(transfer));
    return result;
  }

 private:
  CurlTimeouts timeouts_;
};

}  // namespace

CurlInternet::CurlInternet(CurlTimeouts timeouts) : timeouts_(timeouts) {
  static std::once_flag initialized;
  std::call_once(initialized, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::unique_ptr<IInternetSession> CurlInternet::OpenSession() {
  return std::make_unique<CurlInternetSession>(timeouts_);
}

}  // namespace zorvel
