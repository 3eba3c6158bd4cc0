// POSIX sockets and std::thread: the tests' loopback HTTP server.
#include "gtk/support/loopback_http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace zorvel::testing {

namespace {

constexpr int kPollMilliseconds = 50;

const char* ReasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
  }
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

sockaddr_in Loopback(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  return address;
}

int BoundPort(int socket) {
  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  if (getsockname(socket, reinterpret_cast<sockaddr*>(&bound), &length) != 0) return 0;
  return ntohs(bound.sin_port);
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
  listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in address = Loopback(0);
  int pipeEnds[2] = {-1, -1};
  if (listener_ < 0 || bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      listen(listener_, 16) != 0 || pipe2(pipeEnds, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "loopback HTTP server cannot listen: " << std::strerror(errno);
    return;
  }
  wakeRead_ = pipeEnds[0];
  wakeWrite_ = pipeEnds[1];
  port_ = BoundPort(listener_);
  acceptThread_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
  stopping_ = true;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopped_.notify_all();
  }
  if (wakeWrite_ >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t written = write(wakeWrite_, &byte, 1);
  }
  if (acceptThread_.joinable()) acceptThread_.join();
  // No new connection threads start once the accept loop has ended.
  for (std::thread& connection : connections_) connection.join();
  for (int fd : {listener_, wakeRead_, wakeWrite_}) {
    if (fd >= 0) close(fd);
  }
}

void LoopbackHttpServer::Serve(const std::string& path, LoopbackResponse response) {
  std::lock_guard<std::mutex> lock(mutex_);
  responses_[path] = std::move(response);
}

void LoopbackHttpServer::Redirect(const std::string& path, const std::string& location, int status) {
  LoopbackResponse response;
  response.status = status;
  response.headers.emplace_back("Location", location);
  response.body = "moved";
  Serve(path, std::move(response));
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<RecordedRequest> LoopbackHttpServer::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void LoopbackHttpServer::AcceptLoop() {
  while (!stopping_) {
    pollfd watched[2] = {{listener_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
    if (poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (stopping_ || (watched[1].revents & POLLIN)) return;
    if (!(watched[0].revents & POLLIN)) continue;
    const int connection = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    connections_.emplace_back([this, connection] {
      Answer(connection);
      close(connection);
    });
  }
}

std::optional<RecordedRequest> LoopbackHttpServer::ReadRequest(int connection) {
  std::string received;
  while (received.find("\r\n\r\n") == std::string::npos) {
    if (stopping_) return std::nullopt;
    pollfd watched{connection, POLLIN, 0};
    const int ready = poll(&watched, 1, kPollMilliseconds);
    if (ready < 0 && errno != EINTR) return std::nullopt;
    if (ready <= 0) continue;
    char chunk[4096];
    const ssize_t n = recv(connection, chunk, sizeof chunk, 0);
    if (n <= 0) return std::nullopt;
    received.append(chunk, static_cast<std::size_t>(n));
  }
  RecordedRequest request;
  std::size_t lineStart = 0;
  bool first = true;
  for (;;) {
    const std::size_t lineEnd = received.find("\r\n", lineStart);
    const std::string line = received.substr(lineStart, lineEnd - lineStart);
    lineStart = lineEnd + 2;
    if (line.empty()) break;
    if (first) {
      const std::size_t space1 = line.find(' ');
      const std::size_t space2 = line.find(' ', space1 + 1);
      request.method = line.substr(0, space1);
      request.target = line.substr(space1 + 1, space2 - space1 - 1);
      first = false;
    } else if (const std::size_t colon = line.find(':'); colon != std::string::npos) {
      request.headers[Lower(line.substr(0, colon))] = Trim(line.substr(colon + 1));
    }
  }
  return request;
}

// Waits for room before each send, so that a client that stops reading
// cannot keep the server from stopping.
bool LoopbackHttpServer::SendAll(int connection, std::string_view data) {
  while (!data.empty()) {
    if (stopping_) return false;
    pollfd watched{connection, POLLOUT, 0};
    const int ready = poll(&watched, 1, kPollMilliseconds);
    if (ready < 0 && errno != EINTR) return false;
    if (ready <= 0) continue;
    const ssize_t n = send(connection, data.data(), data.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0) {
      if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

void LoopbackHttpServer::HoldUntilStopped() {
  std::unique_lock<std::mutex> lock(mutex_);
  stopped_.wait(lock, [this] { return stopping_.load(); });
}

void LoopbackHttpServer::Answer(int connection) {
  std::optional<RecordedRequest> request = ReadRequest(connection);
  if (!request) return;
  LoopbackResponse response;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.push_back(*request);
    const auto found = responses_.find(request->target);
    if (found != responses_.end()) {
      response = found->second;
    } else {
      response.status = 404;
      response.body = "<html><body>not found</body></html>";
    }
  }
  if (response.stallBeforeHeaders) {
    HoldUntilStopped();
    return;
  }
  std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " +
                     ReasonPhrase(response.status) + "\r\nConnection: close\r\n";
  if (response.announceLength) {
    head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
  }
  for (const auto& [name, value] : response.headers) head += name + ": " + value + "\r\n";
  head += "\r\n";
  if (!SendAll(connection, head)) return;

  std::string_view body = response.body;
  if (response.stallAfter) {
    if (!SendAll(connection, body.substr(0, *response.stallAfter))) return;
    HoldUntilStopped();
    return;
  }
  if (response.closeAfter) body = body.substr(0, *response.closeAfter);
  if (!SendAll(connection, body)) return;
  shutdown(connection, SHUT_WR);
  // Closing with unread input would reset the connection and could cut off
  // the response in flight: wait for the client to close its side.
  while (!stopping_) {
    pollfd watched{connection, POLLIN, 0};
    const int ready = poll(&watched, 1, kPollMilliseconds);
    if (ready < 0 && errno != EINTR) return;
    if (ready <= 0) continue;
    char chunk[512];
    if (recv(connection, chunk, sizeof chunk, 0) <= 0) return;
  }
}

int UnusedLoopbackPort() {
  const int probe = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_in address = Loopback(0);
  int port = 0;
  if (probe >= 0 && bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
    port = BoundPort(probe);
  }
  if (probe >= 0) close(probe);
  return port;
}

}  // namespace zorvel::testing
