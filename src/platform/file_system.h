// Local files and folders.  Paths are the program's own ("C:/Work/a.dwg",
// forward slashes); a backend maps them onto its file system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "text/text.h"

namespace zorvel {

// A file open for writing.  Destroying it closes it.
class IWritableFile {
 public:
  virtual ~IWritableFile() = default;
  // Writes all `size` bytes; false when they cannot all be written.
  virtual bool Write(const std::uint8_t* data, std::size_t size) = 0;
  // Flushes and closes; false when the data did not all reach the disk.
  virtual bool Close() = 0;
};

class IFileSystem {
 public:
  virtual ~IFileSystem() = default;

  // The whole content of a file; nullopt when it cannot be opened or read.
  virtual std::optional<std::vector<std::uint8_t>> ReadFile(TextView path) = 0;
  virtual bool PathIsDirectory(TextView path) = 0;
  // Creates one folder whose parent exists.
  virtual bool CreateDirectory(TextView path) = 0;
  // Copies a file; an existing destination is replaced unless failIfExists.
  virtual bool CopyFile(TextView source, TextView destination, bool failIfExists) = 0;
  // Creates the file, or empties an existing one, for writing; nullptr when
  // it cannot be opened.
  virtual std::unique_ptr<IWritableFile> CreateFileForWrite(TextView path) = 0;
  // Moves `from` onto `to` in one step, replacing an existing `to`.
  virtual bool ReplaceFile(TextView from, TextView to) = 0;
  virtual bool DeleteFile(TextView path) = 0;
};

}  // namespace zorvel
