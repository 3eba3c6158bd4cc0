// POSIX: a child process for end-to-end tests (a display server, a window
// manager, the CAD probe), with its standard output read line by line and
// stopped for certain when the object goes.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zorvel::testing {

class ChildProcess {
 public:
  struct Launch {
    std::vector<std::string> argv;  // argv[0] is looked up in PATH
    std::vector<std::pair<std::string, std::string>> env;  // added to ours
    bool captureStdout = false;
    bool silenceStdout = false;  // to /dev/null (unless captured)
    bool silenceStderr = false;  // to /dev/null
    std::vector<int> inheritFds;  // kept open across exec
  };

  // Empty with `error` set when the program could not be started.
  static std::unique_ptr<ChildProcess> Spawn(const Launch& launch, std::string& error);
  ~ChildProcess();  // Stop()
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  bool Running();
  void Signal(int signal);
  // SIGSTOP, returning only once the child has actually stopped (a signal
  // takes effect a moment after kill returns); then SIGCONT.
  bool Pause();
  void Resume() { Signal(SIGCONT); }
  // SIGTERM, then SIGKILL after `grace`; the wait status, or -1 when it had
  // already been collected.
  int Stop(std::chrono::milliseconds grace = std::chrono::seconds(3));
  // The next line of standard output (without the newline), or empty when
  // none came within `timeout` or the output ended.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
  bool OutputEnded() const { return outputEnded_; }

 private:
  ChildProcess() = default;
  pid_t pid_ = -1;
  int stdoutFd_ = -1;
  std::string buffer_;
  bool outputEnded_ = false;
  bool exited_ = false;
  int status_ = -1;
};

}  // namespace zorvel::testing
