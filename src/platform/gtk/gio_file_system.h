// GLib/GIO and POSIX file calls: the program's files and folders, with drive
// C: kept in one folder (see c_drive.h).  Everything below C: may be read and
// written; native absolute paths are read only (opened, copied from); other
// paths name nothing and every operation on them fails.
#pragma once

#include "platform/file_system.h"
#include "platform/gtk/c_drive.h"

namespace zorvel {

class GioFileSystem : public IFileSystem {
 public:
  // Creates the drive's folder when it is missing.
  explicit GioFileSystem(CDrive drive);

  const CDrive& Drive() const { return drive_; }

  std::optional<std::vector<std::uint8_t>> ReadFile(TextView path) override;
  bool PathIsDirectory(TextView path) override;
  bool CreateDirectory(TextView path) override;
  bool CopyFile(TextView source, TextView destination, bool failIfExists) override;
  std::unique_ptr<IWritableFile> CreateFileForWrite(TextView path) override;
  bool ReplaceFile(TextView from, TextView to) override;
  bool DeleteFile(TextView path) override;

 private:
  // A path below C: other than the drive's root itself; nullopt otherwise.
  std::optional<std::string> WritablePath(TextView path) const;

  CDrive drive_;
};

}  // namespace zorvel
