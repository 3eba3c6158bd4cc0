// The local file system for the tool, through the standard library.  Paths
// are taken as the host's own (UTF-8 on this side).  One program path can be
// redirected to another file on disk, so that a root.addr kept under any name
// is read where the program would look for it.
#pragma once

#include <filesystem>
#include <map>

#include "platform/file_system.h"

namespace zorvel::menu_tool {

class DiskFileSystem : public IFileSystem {
 public:
  // Reads of `programPath` go to `diskPath`.
  void Redirect(TextView programPath, std::filesystem::path diskPath);

  std::optional<std::vector<std::uint8_t>> ReadFile(TextView path) override;
  bool PathIsDirectory(TextView path) override;
  bool CreateDirectory(TextView path) override;
  bool CopyFile(TextView source, TextView destination, bool failIfExists) override;
  std::unique_ptr<IWritableFile> CreateFileForWrite(TextView path) override;
  bool ReplaceFile(TextView from, TextView to) override;
  bool DeleteFile(TextView path) override;

 private:
  std::filesystem::path OnDisk(TextView path) const;

  std::map<Text, std::filesystem::path> redirects_;
};

// The whole content of a file on disk; nullopt when it cannot be opened or
// read (a folder included).
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path);

}  // namespace zorvel::menu_tool
