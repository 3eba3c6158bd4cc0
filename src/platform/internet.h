// The internet client that downloads use: one session per download, one URL
// opened in it, its body read block by block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "text/text.h"

namespace zorvel {

// The body of an opened URL.  Destroying it closes it.
class IInternetStream {
 public:
  virtual ~IInternetStream() = default;
  // Reads up to `size` bytes.  Fills the buffer completely unless the body
  // ends first; returns the number of bytes placed (0 at the end), or -1 when
  // the transfer broke (read error, connection closed early).
  virtual int Read(std::uint8_t* buffer, std::size_t size) = 0;
  // The final HTTP status after redirects were followed; 0 for a URL that is
  // not HTTP.
  virtual int StatusCode() const = 0;
  // The announced length of the body, or -1 when none was announced.
  virtual std::int64_t ContentLength() const = 0;
};

struct OpenUrlResult {
  enum class Outcome {
    kOpened,     // `stream` holds the body
    kNoStream,   // a kind of URL the client does not handle
    kException,  // the URL could not be opened: `errorCode`, `description`
  };
  Outcome outcome = Outcome::kNoStream;
  std::unique_ptr<IInternetStream> stream;
  std::uint32_t errorCode = 0;
  Text description;
};

// One internet session: user agent "Zorvel", the system's proxy settings,
// no cache, redirects followed.  Destroying it closes it.
class IInternetSession {
 public:
  virtual ~IInternetSession() = default;
  // Sends a GET request for `url`, exactly as given.
  virtual OpenUrlResult OpenUrl(TextView url) = 0;
};

class IInternet {
 public:
  virtual ~IInternet() = default;
  virtual std::unique_ptr<IInternetSession> OpenSession() = 0;
};

}  // namespace zorvel
