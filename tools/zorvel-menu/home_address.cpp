// encode-home and decode-home: the scrambled lines of root.addr.
#include <filesystem>
#include <system_error>

#include "app/home_address_file.h"
#include "res/strings.h"
#include "subcommands.h"
#include "tool_platform.h"

namespace zorvel::menu_tool {

int RunEncodeHome(const std::string& url, std::ostream& out, std::ostream& err) {
  const Text address = FromUtf8(url);
  std::string error;
  const std::optional<Text> line = EncodeAddressLine(address, &error);
  if (!line) {
    err << "zorvel-menu: root.addr cannot carry " << url << ": " << error << '\n';
    return kExitUsage;
  }
  out << ToUtf8(*line) << '\n';
  return kExitOk;
}

int RunDecodeHome(const std::string& file, std::ostream& out, std::ostream& err) {
  const std::filesystem::path diskPath(file);
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(diskPath, ec);
  if (ec) absolute = diskPath;

  // The program reads root.addr from its own folder; the file given is read
  // in that place, whatever its name.
  const Text moduleDir = FromUtf8(absolute.parent_path().generic_string()) + u"/";
  const Text programPath = moduleDir + res::kHomeAddressFileName;
  ToolPlatform tool(err);
  tool.files.Redirect(programPath, diskPath);
  if (!tool.files.ReadFile(programPath)) {
    err << "zorvel-menu: " << file << " cannot be opened; the program then takes its default\n";
  }
  out << ToUtf8(ReadHomeAddressFile(tool.platform, moduleDir)) << '\n';
  return kExitOk;
}

}  // namespace zorvel::menu_tool
