// libcurl (easy handle driven by the multi interface), GLib (URI schemes) and
// GIO (proxy settings): the internet client of downloads.  GET requests over
// http and https with the user agent "Zorvel", redirects followed, caches
// bypassed ("Cache-Control: no-cache", "Pragma: no-cache"), the system's
// proxy (the desktop's proxy settings through GIO's resolver, as the web
// view has them; else http_proxy, https_proxy, no_proxy), a connect time-out
// and a stall time-out.  The body is pulled from the connection as the caller
// reads it, so only a small window of it is ever in memory.
#pragma once

#include <memory>

#include "platform/internet.h"

namespace zorvel {

struct CurlTimeouts {
  // Longest wait for a connection to be made.
  long connectSeconds = 30;
  // A transfer that moves less than one byte a second for this long (no
  // answer, or a body that stops coming) is broken off.
  long stallSeconds = 60;
};

class CurlInternet : public IInternet {
 public:
  explicit CurlInternet(CurlTimeouts timeouts = {});
  std::unique_ptr<IInternetSession> OpenSession() override;

 private:
  CurlTimeouts timeouts_;
};

}  // namespace zorvel
