// Starting zorvel-cad-probe on a test display and reading its JSON lines.
#include "cad_probe.h"

#include <cstdlib>

namespace zorvel::testing {

std::string CadProbePath() {
#ifdef ZORVEL_CAD_PROBE
  return ZORVEL_CAD_PROBE;
#else
  return std::string(ZORVEL_BINARY_DIR) + "/src/platform/gtk/zorvel-cad-probe";
#endif
}

std::unique_ptr<CadProbe> CadProbe::Start(const XSession& session, const std::string& titleUtf8,
                                          const std::vector<std::string>& extraArgs,
                                          std::string& error) {
  ChildProcess::Launch launch;
  launch.argv = {CadProbePath(), "--display", session.DisplayName()};
  launch.argv.insert(launch.argv.end(), extraArgs.begin(), extraArgs.end());
  launch.argv.push_back("--");
  launch.argv.push_back(titleUtf8);
  launch.captureStdout = true;
  std::unique_ptr<CadProbe> probe(new CadProbe());
  probe->process_ = ChildProcess::Spawn(launch, error);
  if (!probe->process_) return nullptr;
  probe->reader_ = std::thread([p = probe.get()] { p->ReadOutput(); });
  const auto ready = probe->Next(std::chrono::seconds(10));
  if (!ready || ready->Get("event") != "ready") {
    error = "zorvel-cad-probe did not report ready";
    return nullptr;
  }
  probe->window_ = std::strtoul(ready->Get("window").c_str(), nullptr, 16);
  return probe;
}

CadProbe::~CadProbe() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  process_->Stop();  // ends the output, which ends the reader
  if (reader_.joinable()) reader_.join();
}

void CadProbe::ReadOutput() {
  for (;;) {
    auto line = process_->ReadLine(std::chrono::milliseconds(100));
    std::lock_guard lock(mutex_);
    if (line) {
      lines_.push_back(std::move(*line));
      arrived_.notify_all();
    } else if (process_->OutputEnded() || stopping_) {
      ended_ = true;
      arrived_.notify_all();
      return;
    }
  }
}

std::optional<FlatJson> CadProbe::Next(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  arrived_.wait_for(lock, timeout, [this] { return !lines_.empty() || ended_; });
  if (lines_.empty()) return std::nullopt;
  const std::string line = std::move(lines_.front());
  lines_.pop_front();
  return ParseFlatJson(line);
}

}  // namespace zorvel::testing
