// Process services for a command-line tool: no screen and no desktop.
// Messages meant for a message box go to standard error; the tool opens no
// documents and starts no programs, and says so when asked to.
#pragma once

#include <ostream>

#include "platform/system.h"

namespace zorvel::menu_tool {

class ConsoleSystem : public ISystem {
 public:
  explicit ConsoleSystem(std::ostream& err) : err_(err) {}

  std::optional<Text> GetModuleFileName() override;
  // A console has no screen: 0 by 0.
  ScreenSize GetScreenSize() override;
  void MessageBox(TextView text) override;
  void ShellOpen(TextView file, int show) override;
  std::string ToProgramText(TextView program) override;
  void StartProgram(const std::string& commandLine, int show) override;
  void Sleep(int milliseconds) override;
  Text DecodeCodePage932(std::string_view bytes) override;

 private:
  std::ostream& err_;
};

}  // namespace zorvel::menu_tool
