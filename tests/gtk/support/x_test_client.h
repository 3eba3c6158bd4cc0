// Xlib: the test's own X client, which makes top-level windows with chosen
// title properties and never answers any message sent to them (a stand-in
// for a program that does not know the CAD link's protocol).
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <utility>

namespace zorvel::testing {

class XTestClient {
 public:
  explicit XTestClient(const std::string& displayName);
  ~XTestClient();
  XTestClient(const XTestClient&) = delete;
  XTestClient& operator=(const XTestClient&) = delete;

  bool Connected() const { return display_ != nullptr; }
  Display* display() const { return display_; }

  struct Title {
    std::optional<std::string> netWmName;  // UTF-8, type UTF8_STRING
    std::optional<std::string> wmName;     // bytes as given
    std::string wmNameType = "STRING";     // STRING (Latin-1) or UTF8_STRING
  };
  static Title Named(std::optional<std::string> netWmName,
                     std::optional<std::string> wmName = std::nullopt,
                     std::string wmNameType = "STRING") {
    Title title;
    title.netWmName = std::move(netWmName);
    title.wmName = std::move(wmName);
    title.wmNameType = std::move(wmNameType);
    return title;
  }
  // Creates and maps a window with these properties (nothing set when both
  // are empty), and waits until the server has done so.
  Window CreateWindow(const Title& title);
  void Destroy(Window window);
  bool Viewable(Window window);

 private:
  Display* display_ = nullptr;
};

}  // namespace zorvel::testing
