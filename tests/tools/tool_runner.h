// Runs the built zorvel-menu in a child process and collects what it wrote.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zorvel::menu_tool::testing {

struct ToolRun {
  int status = -1;  // exit status; -1 when the tool did not exit normally
  std::string out;
  std::string err;
};

// A folder of its own under the system's temporary folder, removed with
// everything in it when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // Writes `content` as the bytes of a file in the folder; returns its path.
  std::filesystem::path Write(const std::string& name, const std::string& content) const;

 private:
  std::filesystem::path path_;
};

ToolRun RunTool(const std::vector<std::string>& args);

}  // namespace zorvel::menu_tool::testing
