// The zorvel-cad-probe program run by an end-to-end test: a window with a
// CAD title on the test display whose received records and key messages the
// test reads back as parsed JSON lines.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "child_process.h"
#include "flat_json.h"
#include "x_session.h"

namespace zorvel::testing {

class CadProbe {
 public:
  // Starts the probe and waits for its ready line; empty with `error` set
  // when it did not come.
  static std::unique_ptr<CadProbe> Start(const XSession& session, const std::string& titleUtf8,
                                         const std::vector<std::string>& extraArgs,
                                         std::string& error);
  ~CadProbe();

  unsigned long Window() const { return window_; }
  // For signals only (SIGSTOP/SIGCONT); the output belongs to the reader.
  ChildProcess& Process() { return *process_; }
  // The next output line, parsed; empty when none came within `timeout`.
  std::optional<FlatJson> Next(std::chrono::milliseconds timeout = std::chrono::seconds(5));

 private:
  CadProbe() = default;
  void ReadOutput();

  std::unique_ptr<ChildProcess> process_;
  unsigned long window_ = 0;
  // The probe prints a record before it acknowledges it, and a large record
  // makes a long line; the output is drained all the time so that the probe
  // never blocks on a full pipe while the sender waits for it.
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::string> lines_;
  bool ended_ = false;
  bool stopping_ = false;
};

// The built probe program.
std::string CadProbePath();

}  // namespace zorvel::testing
