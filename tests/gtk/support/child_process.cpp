// POSIX (fork, execvp, poll, waitpid): starting and stopping test helper
// programs.  A close-on-exec pipe tells the parent whether exec succeeded,
// so that a missing program is reported as such and not as a silent exit.
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace zorvel::testing {

std::unique_ptr<ChildProcess> ChildProcess::Spawn(const Launch& launch, std::string& error) {
  if (launch.argv.empty()) {
    error = "no program given";
    return nullptr;
  }
  int execStatus[2];
  if (pipe2(execStatus, O_CLOEXEC) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return nullptr;
  }
  int out[2] = {-1, -1};
  if (launch.captureStdout && pipe2(out, O_CLOEXEC) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    close(execStatus[0]);
    close(execStatus[1]);
    return nullptr;
  }
  std::vector<char*> argv;
  for (const std::string& arg : launch.argv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    // Only async-signal-safe calls until exec, apart from setenv which is
    // safe here because the tests run on one thread.
    // A test that crashes must not leave display servers behind.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    for (const auto& [name, value] : launch.env) setenv(name.c_str(), value.c_str(), 1);
    if (launch.captureStdout) dup2(out[1], STDOUT_FILENO);
    if (launch.silenceStdout || launch.silenceStderr) {
      const int null = open("/dev/null", O_WRONLY);
      if (null >= 0) {
        if (launch.silenceStdout && !launch.captureStdout) dup2(null, STDOUT_FILENO);
        if (launch.silenceStderr) dup2(null, STDERR_FILENO);
      }
    }
    for (int fd : launch.inheritFds) fcntl(fd, F_SETFD, 0);
    execvp(argv[0], argv.data());
    const int code = errno;
    [[maybe_unused]] ssize_t n = write(execStatus[1], &code, sizeof code);
    _exit(127);
  }
  close(execStatus[1]);
  if (launch.captureStdout) close(out[1]);
  if (pid < 0) {
    error = std::string("fork: ") + std::strerror(errno);
    close(execStatus[0]);
    if (launch.captureStdout) close(out[0]);
    return nullptr;
  }
  int code = 0;
  ssize_t n;
  do {
    n = read(execStatus[0], &code, sizeof code);
  } while (n < 0 && errno == EINTR);
  close(execStatus[0]);
  if (n == static_cast<ssize_t>(sizeof code)) {
    error = "cannot run " + launch.argv[0] + ": " + std::strerror(code);
    waitpid(pid, nullptr, 0);
    if (launch.captureStdout) close(out[0]);
    return nullptr;
  }
  std::unique_ptr<ChildProcess> child(new ChildProcess());
  child->pid_ = pid;
  child->stdoutFd_ = launch.captureStdout ? out[0] : -1;
  return child;
}

ChildProcess::~ChildProcess() {
  Stop();
  if (stdoutFd_ >= 0) close(stdoutFd_);
}

bool ChildProcess::Running() {
  if (exited_) return false;
  if (waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
  return !exited_;
}

void ChildProcess::Signal(int signal) {
  if (!exited_) kill(pid_, signal);
}

bool ChildProcess::Pause() {
  if (exited_) return false;
  kill(pid_, SIGSTOP);
  int status = 0;
  pid_t got;
  do {
    got = waitpid(pid_, &status, WUNTRACED);
  } while (got < 0 && errno == EINTR);
  if (got == pid_ && !WIFSTOPPED(status)) {
    exited_ = true;
    status_ = status;
  }
  return got == pid_ && WIFSTOPPED(status);
}

int ChildProcess::Stop(std::chrono::milliseconds grace) {
  if (exited_ || pid_ <= 0) return exited_ ? status_ : -1;
  kill(pid_, SIGCONT);  // a stopped child cannot act on SIGTERM
  kill(pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + grace;
  while (std::chrono::steady_clock::now() < deadline) {
    if (!Running()) return status_;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid_, SIGKILL);
  waitpid(pid_, &status_, 0);
  exited_ = true;
  return status_;
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
  if (stdoutFd_ < 0 || outputEnded_) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (const auto newline = buffer_.find('\n'); newline != std::string::npos) {
      std::string line = buffer_.substr(0, newline);
      buffer_.erase(0, newline + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() < 0) return std::nullopt;
    pollfd fd{stdoutFd_, POLLIN, 0};
    const int ready = poll(&fd, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char chunk[4096];
    const ssize_t n = read(stdoutFd_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      outputEnded_ = true;
      return std::nullopt;
    }
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

}  // namespace zorvel::testing
