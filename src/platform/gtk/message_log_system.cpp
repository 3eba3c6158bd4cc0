// POSIX files: the message log written before each message box (see
// message_log_system.h).
#include "platform/gtk/message_log_system.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace zorvel::gtk {

std::string MessageLogSystem::LogFileFromEnvironment() {
  const char* file = std::getenv("ZORVEL_MESSAGE_LOG");
  return file != nullptr ? std::string(file) : std::string();
}

void MessageLogSystem::MessageBox(TextView text) {
  if (!logFile_.empty()) {
    std::string line = ToUtf8(Replace(Replace(text, u"\r\n", u"\\n"), u"\n", u"\\n"));
    line.push_back('\n');
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(logFile_.c_str(), "a"), &std::fclose);
    if (file) {
      std::fwrite(line.data(), 1, line.size(), file.get());
      std::fflush(file.get());
    }
  }
  inner_.MessageBox(text);
}

}  // namespace zorvel::gtk
