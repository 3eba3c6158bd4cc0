// zorvel-cad-probe: a stand-in for a CAD program's main window on X11.  It
// shows a window with the title it is given and prints every command line
// and key message that Zorvel delivers to it, one JSON line each, so that
// tests and menu authors can see exactly what a CAD program would receive.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "json_line.h"
#include "probe_window.h"

namespace {

constexpr const char* kUsage =
    "Usage: zorvel-cad-probe [options] TITLE\n"
    "\n"
    "Shows a window titled TITLE (for example \"AutoCAD 2018 - [Drawing1.dwg]\")\n"
    "and prints what Zorvel sends to it as JSON lines on standard output:\n"
    "  {\"event\":\"ready\",...}     once the window is mapped\n"
    "  {\"event\":\"copydata\",...}  a command line: dwData, cbData, text, bytes (hex)\n"
    "  {\"event\":\"key\",...}       a key message: message, name, wParam, lParam\n"
    "  {\"event\":\"copydata_missing\",...}  a record the sender withdrew (it gave up\n"
    "                                  waiting) or whose sender is gone: nothing to run\n"
    "Every line carries t_ms, milliseconds since the probe started.\n"
    "\n"
    "Options:\n"
    "  --display NAME     X display to use (default: $DISPLAY)\n"
    "  --log FILE         append every line to FILE as well\n"
    "  --ready-file FILE  write the ready line to FILE once the window is mapped\n"
    "  --iconic           start minimised\n"
    "  --help             show this text\n";

int stopPipe[2] = {-1, -1};

void OnStopSignal(int) {
  const char byte = 1;
  [[maybe_unused]] ssize_t written = write(stopPipe[1], &byte, 1);
}

struct Arguments {
  zorvel::probe::ProbeOptions probe;
  std::string logFile;
  std::string readyFile;
};

// 0 to go on, otherwise the exit status plus one (so 1 means exit 0).
int ParseArguments(int argc, char** argv, Arguments& args) {
  bool haveTitle = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "zorvel-cad-probe: %s needs a value\n", name);
        return nullptr;
      }
      return argv[++i];
    };
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 1;
    } else if (arg == "--display" || arg == "--log" || arg == "--ready-file") {
      const char* v = value(arg.c_str());
      if (v == nullptr) return 3;
      (arg == "--display" ? args.probe.displayName
                          : arg == "--log" ? args.logFile : args.readyFile) = v;
    } else if (arg == "--iconic") {
      args.probe.iconic = true;
    } else if (arg == "--") {
      if (i + 1 < argc) {
        args.probe.title = argv[++i];
        haveTitle = true;
      }
    } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
      std::fprintf(stderr, "zorvel-cad-probe: unknown option %s\n%s", arg.c_str(), kUsage);
      return 3;
    } else if (!haveTitle) {
      args.probe.title = arg;
      haveTitle = true;
    } else {
      std::fprintf(stderr, "zorvel-cad-probe: one title only\n%s", kUsage);
      return 3;
    }
  }
  if (!haveTitle) {
    std::fprintf(stderr, "zorvel-cad-probe: the window title is missing\n%s", kUsage);
    return 3;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments args;
  if (int status = ParseArguments(argc, argv, args); status != 0) return status - 1;

  std::ofstream log;
  if (!args.logFile.empty()) {
    log.open(args.logFile, std::ios::app);
    if (!log) {
      std::fprintf(stderr, "zorvel-cad-probe: cannot open log file %s\n", args.logFile.c_str());
      return 2;
    }
  }

  if (pipe2(stopPipe, O_CLOEXEC) != 0) return 2;
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);

  zorvel::probe::ProbeWindow window;
  std::string error;
  if (!window.Open(args.probe, error)) {
    std::fprintf(stderr, "zorvel-cad-probe: %s\n", error.c_str());
    return 2;
  }

  const auto start = std::chrono::steady_clock::now();
  auto now = [start] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  };
  auto emit = [&](const zorvel::probe::JsonLine& line) {
    const std::string text = line.str();
    std::cout << text << std::endl;  // flushed: a test reads it while we run
    if (log.is_open()) log << text << std::endl;
    if (!args.readyFile.empty() && text.rfind("{\"event\":\"ready\"", 0) == 0) {
      // Written whole under another name first, so a reader never sees half.
      const std::string partial = args.readyFile + ".part";
      std::ofstream(partial) << text << "\n";
      std::rename(partial.c_str(), args.readyFile.c_str());
    }
  };
  const int status = window.Run(stopPipe[0], emit, now);
  close(stopPipe[0]);
  close(stopPipe[1]);
  return status;
}
