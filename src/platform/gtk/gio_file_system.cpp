// GLib/GIO and POSIX file calls: the program's files and folders on drive C:
// (one folder of the Linux file system) and read-only native paths.
#include "platform/gtk/gio_file_system.h"
#include "platform/gtk/glib_owners.h"

#include <fcntl.h>
#include <gio/gio.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace zorvel {

namespace {

// A file open for writing through one descriptor.
class PosixWritableFile : public IWritableFile {
 public:
  explicit PosixWritableFile(int fd) : fd_(fd) {}
  PosixWritableFile(const PosixWritableFile&) = delete;
  PosixWritableFile& operator=(const PosixWritableFile&) = delete;
  ~PosixWritableFile() override {
    if (fd_ >= 0) g_close(fd_, nullptr);
  }

  bool Write(const std::uint8_t* data, std::size_t size) override {
    if (fd_ < 0) return false;
    while (size > 0) {
      const ssize_t n = ::write(fd_, data, size);
      if (n < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      data += n;
      size -= static_cast<std::size_t>(n);
    }
    return true;
  }

  // fsync first: a full disk or a failing device may only show there, and
  // the caller moves the file into place only when this says it is whole.
  bool Close() override {
    if (fd_ < 0) return false;
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = g_close(fd_, nullptr);
    fd_ = -1;
    return synced && closed;
  }

 private:
  int fd_;
};

}  // namespace

GioFileSystem::GioFileSystem(CDrive drive) : drive_(std::move(drive)) { drive_.EnsureRootExists(); }

std::optional<std::string> GioFileSystem::WritablePath(TextView path) const {
  std::optional<NativePath> native = drive_.Map(path);
  if (!native || !native->onDriveC || native->isDriveRoot) return std::nullopt;
  return std::move(native->path);
}

std::optional<std::vector<std::uint8_t>> GioFileSystem::ReadFile(TextView path) {
  std::optional<NativePath> native = drive_.Map(path);
  // Whole contents exist only for files: a device or a pipe may never end.
  if (!native || !g_file_test(native->path.c_str(), G_FILE_TEST_IS_REGULAR)) return std::nullopt;
  gchar* contents = nullptr;
  gsize length = 0;
  if (!g_file_get_contents(native->path.c_str(), &contents, &length, nullptr)) return std::nullopt;
  std::vector<std::uint8_t> bytes(contents, contents + length);
  g_free(contents);
  return bytes;
}

bool GioFileSystem::PathIsDirectory(TextView path) {
  std::optional<NativePath> native = drive_.Map(path);
  return native && g_file_test(native->path.c_str(), G_FILE_TEST_IS_DIR);
}

bool GioFileSystem::CreateDirectory(TextView path) {
  std::optional<std::string> native = WritablePath(path);
  return native && g_mkdir(native->c_str(), 0777) == 0;
}

bool GioFileSystem::CopyFile(TextView source, TextView destination, bool failIfExists) {
  std::optional<NativePath> from = drive_.Map(source);
  std::optional<std::string> to = WritablePath(destination);
  if (!from || !to) return false;
  std::unique_ptr<GFile, GObjectDeleter> fromFile(g_file_new_for_path(from->path.c_str()));
  std::unique_ptr<GFile, GObjectDeleter> toFile(g_file_new_for_path(to->c_str()));
  // GIO replaces an existing destination through a temporary file, so a
  // failed copy leaves the old file as it was.
  const GFileCopyFlags flags = failIfExists ? G_FILE_COPY_NONE : G_FILE_COPY_OVERWRITE;
  GError* error = nullptr;
  const bool copied =
      g_file_copy(fromFile.get(), toFile.get(), flags, nullptr, nullptr, nullptr, &error);
  if (error) g_error_free(error);
  return copied;
}

std::unique_ptr<IWritableFile> GioFileSystem::CreateFileForWrite(TextView path) {
  std::optional<std::string> native = WritablePath(path);
  if (!native) return nullptr;
  const int fd = g_open(native->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  return std::make_unique<PosixWritableFile>(fd);
}

bool GioFileSystem::ReplaceFile(TextView from, TextView to) {
  std::optional<std::string> nativeFrom = WritablePath(from);
  std::optional<std::string> nativeTo = WritablePath(to);
  return nativeFrom && nativeTo && g_rename(nativeFrom->c_str(), nativeTo->c_str()) == 0;
}

bool GioFileSystem::DeleteFile(TextView path) {
  std::optional<std::string> native = WritablePath(path);
  // unlink, not remove: a folder is not a file and stays.
  return native && ::unlink(native->c_str()) == 0;
}

}  // namespace zorvel
