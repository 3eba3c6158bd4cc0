// POSIX files: an ISystem that writes down every message box's text before
// the box is shown, for whoever watches the program from outside (the
// end-to-end tests, a menu author checking a page).  Switched on by the
// environment variable ZORVEL_MESSAGE_LOG naming the file to append to;
// each message becomes one line, its line breaks written as "\n".
#pragma once

#include <string>

#include "platform/system.h"

namespace zorvel::gtk {

class MessageLogSystem : public ISystem {
 public:
  // `logFile` empty: nothing is written, every call goes straight through.
  MessageLogSystem(ISystem& inner, std::string logFile)
      : inner_(inner), logFile_(std::move(logFile)) {}

  // The file named by ZORVEL_MESSAGE_LOG, or empty.
  static std::string LogFileFromEnvironment();

  std::optional<Text> GetModuleFileName() override { return inner_.GetModuleFileName(); }
  ScreenSize GetScreenSize() override { return inner_.GetScreenSize(); }
  void MessageBox(TextView text) override;
  void ShellOpen(TextView file, int show) override { inner_.ShellOpen(file, show); }
  std::string ToProgramText(TextView program) override { return inner_.ToProgramText(program); }
  void StartProgram(const std::string& commandLine, int show) override {
    inner_.StartProgram(commandLine, show);
  }
  void Sleep(int milliseconds) override { inner_.Sleep(milliseconds); }
  Text DecodeCodePage932(std::string_view bytes) override { return inner_.DecodeCodePage932(bytes); }

 private:
  ISystem& inner_;
  std::string logFile_;
};

}  // namespace zorvel::gtk
