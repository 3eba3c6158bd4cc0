#include "disk_file_system.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace zorvel::menu_tool {
namespace {

class DiskWritableFile : public IWritableFile {
 public:
  explicit DiskWritableFile(std::ofstream stream) : stream_(std::move(stream)) {}
  // The stream's own destructor closes the file on every other path.

  bool Write(const std::uint8_t* data, std::size_t size) override {
    stream_.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(stream_);
  }

  bool Close() override {
    if (!stream_.is_open()) return false;
    stream_.flush();
    const bool flushed = static_cast<bool>(stream_);
    stream_.close();
    return flushed && !stream_.fail();
  }

 private:
  std::ofstream stream_;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> content{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return content;
}

void DiskFileSystem::Redirect(TextView programPath, std::filesystem::path diskPath) {
  redirects_[Text(programPath)] = std::move(diskPath);
}

std::filesystem::path DiskFileSystem::OnDisk(TextView path) const {
  auto it = redirects_.find(Text(path));
  if (it != redirects_.end()) return it->second;
  return std::filesystem::path(ToUtf8(path));
}

std::optional<std::vector<std::uint8_t>> DiskFileSystem::ReadFile(TextView path) {
  return ReadWholeFile(OnDisk(path));
}

bool DiskFileSystem::PathIsDirectory(TextView path) {
  std::error_code ec;
  return std::filesystem::is_directory(OnDisk(path), ec);
}

bool DiskFileSystem::CreateDirectory(TextView path) {
  std::error_code ec;
  return std::filesystem::create_directory(OnDisk(path), ec);
}

bool DiskFileSystem::CopyFile(TextView source, TextView destination, bool failIfExists) {
  std::error_code ec;
  const auto options = failIfExists ? std::filesystem::copy_options::none
                                    : std::filesystem::copy_options::overwrite_existing;
  return std::filesystem::copy_file(OnDisk(source), OnDisk(destination), options, ec);
}

std::unique_ptr<IWritableFile> DiskFileSystem::CreateFileForWrite(TextView path) {
  std::ofstream stream(OnDisk(path), std::ios::binary | std::ios::trunc);
  if (!stream) return nullptr;
  return std::make_unique<DiskWritableFile>(std::move(stream));
}

bool DiskFileSystem::ReplaceFile(TextView from, TextView to) {
  std::error_code ec;
  std::filesystem::rename(OnDisk(from), OnDisk(to), ec);
  return !ec;
}

bool DiskFileSystem::DeleteFile(TextView path) {
  std::error_code ec;
  return std::filesystem::remove(OnDisk(path), ec);
}

}  // namespace zorvel::menu_tool
