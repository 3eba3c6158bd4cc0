// A small HTTP/1.1 server on 127.0.0.1 for tests of the internet client and
// of downloads.  It listens on a free port from construction to destruction,
// answers each connection on its own thread and closes the connection after
// one response.  It can serve bodies with any status, redirect, cut a body
// short of its announced length, and stall (before the headers or in the
// middle of the body) until the server is destroyed.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace zorvel::testing {

struct LoopbackResponse {
  int status = 200;
  std::string body;
  // Extra header lines, name and value.
  std::vector<std::pair<std::string, std::string>> headers;
  // Content-Length announces the whole body; without it the body ends when
  // the connection closes.
  bool announceLength = true;
  // Sends only this many bytes of the body, then closes the connection.
  std::optional<std::size_t> closeAfter;
  // Sends nothing at all, not even the headers, and keeps the connection.
  bool stallBeforeHeaders = false;
  // Sends the headers and this many bytes of the body, then keeps the
  // connection open without sending more.
  std::optional<std::size_t> stallAfter;
};

struct RecordedRequest {
  std::string method;
  std::string target;  // as sent: path and query
  // Header names in lower case.
  std::map<std::string, std::string> headers;
};

class LoopbackHttpServer {
 public:
  // Starts listening; fails the current test when it cannot.
  LoopbackHttpServer();
  ~LoopbackHttpServer();
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  // Paths not set up get 404 with a short body.
  void Serve(const std::string& path, LoopbackResponse response);
  void Redirect(const std::string& path, const std::string& location, int status = 302);

  int Port() const { return port_; }
  // "http://127.0.0.1:<port>" + path.
  std::string Url(std::string_view path) const;
  // The requests received so far, in the order they arrived.
  std::vector<RecordedRequest> Requests() const;

 private:
  void AcceptLoop();
  void Answer(int connection);
  std::optional<RecordedRequest> ReadRequest(int connection);
  bool SendAll(int connection, std::string_view data);
  void HoldUntilStopped();

  int listener_ = -1;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread acceptThread_;

  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  std::map<std::string, LoopbackResponse> responses_;
  std::vector<RecordedRequest> requests_;
  std::vector<std::thread> connections_;
};

// A port on 127.0.0.1 where nothing listens (it was free a moment ago).
int UnusedLoopbackPort();

}  // namespace zorvel::testing
