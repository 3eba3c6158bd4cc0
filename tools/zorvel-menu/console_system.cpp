#include "console_system.h"

#include <iconv.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>
#include <vector>

#include "res/strings.h"

namespace zorvel::menu_tool {
namespace {

// Owns one conversion descriptor and closes it on every path.
class IconvHandle {
 public:
  IconvHandle(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~IconvHandle() {
    if (ok()) iconv_close(cd_);
  }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

void AppendUtf16Le(Text& out, const char* bytes, std::size_t size) {
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    out.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                        (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  }
}

}  // namespace

std::optional<Text> ConsoleSystem::GetModuleFileName() {
  std::error_code ec;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || path.empty()) return std::nullopt;
  return FromUtf8(path.string());
}

ScreenSize ConsoleSystem::GetScreenSize() { return ScreenSize{0, 0}; }

void ConsoleSystem::MessageBox(TextView text) {
  err_ << ToUtf8(res::kAppName) << ": " << ToUtf8(text) << '\n';
}

void ConsoleSystem::ShellOpen(TextView file, int /*show*/) {
  err_ << "zorvel-menu: not opening " << ToUtf8(file) << ": the tool opens no documents\n";
}

std::string ConsoleSystem::ToProgramText(TextView program) { return ToUtf8(program); }

void ConsoleSystem::StartProgram(const std::string& commandLine, int /*show*/) {
  err_ << "zorvel-menu: not starting " << commandLine << ": the tool starts no programs\n";
}

void ConsoleSystem::Sleep(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// A byte sequence that the code page does not know becomes U+FFFD and the
// conversion goes on after it, so one bad byte does not hide the rest.
Text ConsoleSystem::DecodeCodePage932(std::string_view bytes) {
  Text out;
  IconvHandle cd("UTF-16LE", "CP932");
  if (!cd.ok()) {
    for (unsigned char b : bytes) out.push_back(b < 0x80 ? b : 0xFFFD);
    return out;
  }
  std::vector<char> input(bytes.begin(), bytes.end());
  char* in = input.data();
  std::size_t inLeft = input.size();
  char buffer[1024];
  while (inLeft > 0) {
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    const std::size_t result = iconv(cd.get(), &in, &inLeft, &outPtr, &outLeft);
    AppendUtf16Le(out, buffer, sizeof buffer - outLeft);
    if (result != static_cast<std::size_t>(-1)) break;
    if (errno == E2BIG) continue;
    out.push_back(0xFFFD);
    if (errno == EINVAL) break;  // an incomplete sequence at the end
    ++in;                        // EILSEQ: skip the byte that is not valid
    --inLeft;
  }
  return out;
}

}  // namespace zorvel::menu_tool
